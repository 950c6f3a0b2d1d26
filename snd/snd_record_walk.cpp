#include "snd/snd_record_walk.h"

#include <string>

#include "common/number_text.h"
#include "common/texts.h"

namespace tone {

// The errors are built here, out of the way of the walk.

// "不正なファイルです[" + the code in upper-case hexadecimal without leading
// zeros + "]".
[[gnu::cold]] std::unexpected<Error> SndRecordWalk::badRecord(std::uint8_t code) const {
    std::string text(texts::kSndBadRecord);
    if (code >= 0x10) text += kHexDigits[code >> 4];
    text += kHexDigits[code & 0x0F];
    text += ']';
    return std::unexpected(Error::snd(error_number::kIllegal, std::move(text), pos0(), pos1()));
}

[[gnu::cold]] std::unexpected<Error> SndRecordWalk::badTempo() const {
    return errorHere(error_number::kBadTempo, texts::kSndBadTempo);
}

[[gnu::cold]] std::unexpected<Error> SndRecordWalk::badLength() const {
    return errorHere(error_number::kBadLength, texts::kBadLength);
}

[[gnu::cold]] std::unexpected<Error> SndRecordWalk::errorHere(int number, std::string_view text) const {
    return std::unexpected(Error::snd(number, std::string(text), pos0(), pos1()));
}

}  // namespace tone
