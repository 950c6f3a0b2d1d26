#include "system/system_message.h"

#include <locale.h>

#include <cstring>

#include "common/cp932.h"
#include "common/system_reason.h"

namespace tone {

namespace {

// A locale object of the user's language for messages, with the characters
// of UTF-8 whatever the user's own character set, so that the message comes
// out in UTF-8 (which CP932 is made from); null where that language is not
// installed. The programs' own locale is not touched.
locale_t userMessages() {
    locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (utf8 == static_cast<locale_t>(nullptr)) return utf8;
    locale_t messages = ::newlocale(LC_MESSAGES_MASK, "", utf8);
    if (messages == static_cast<locale_t>(nullptr)) ::freelocale(utf8);
    return messages;
}

}  // namespace

std::string systemMessage(const Error& error) {
    if (error.kind != Error::Kind::System || error.number == 0) return {};
    if (locale_t messages = userMessages(); messages != static_cast<locale_t>(nullptr)) {
        const std::string text = ::strerror_l(error.number, messages);
        ::freelocale(messages);
        if (auto cp932 = utf8ToCp932(text)) return *cp932;
    }
    return systemReason(error.number);
}

}  // namespace tone
