// The export of the import's module, which is the page's module and tonekit
// import as well:
//   tw_import(source, size, name, nameSize) -> tonekit's exit status
#include "web/module/web_import.h"
#include "web/module/web_module.h"

TW_EXPORT(tw_import)
int tw_import(const std::uint8_t* source, std::size_t size, const char* name, std::size_t nameSize) {
    const std::string_view path(name, nameSize);
    return tone::web::keepResults(tone::web::importBytes(tone::web::bytesAt(source, size), path), path);
}
