// The CP932 tables against glibc's iconv, which they were made from, on
// every one- and two-byte sequence and every code point.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <expected>
#include <string>

#include "common/cp932.h"
#include "common/utf8.h"

namespace tone {
namespace {

// The Linux build's conversions before the tables: iconv's "CP932", a byte
// that starts no character skipped, the first character without a form
// refused at its offset.
class Iconv {
public:
    // iconv_open takes the target encoding first, then the source.
    Iconv() : toUtf8_(::iconv_open("UTF-8", "CP932")), toCp932_(::iconv_open("CP932", "UTF-8")) {}
    ~Iconv() {
        ::iconv_close(toUtf8_);
        ::iconv_close(toCp932_);
    }
    // iconv_open reports failure as (iconv_t)-1, not as a null pointer. The fixture asks here
    // before a test converts anything.
    bool opened() const { return toUtf8_ != kFailed && toCp932_ != kFailed; }

    // Converts in pieces of up to 64 bytes after putting the descriptor back into its initial
    // state. iconv moves in and inLeft past what it has converted, so each round goes on where the
    // last one stopped.
    std::string cp932ToUtf8(std::string_view cp932) const {
        std::string utf8;
        ::iconv(toUtf8_, nullptr, nullptr, nullptr, nullptr);
        // iconv's signature wants a non-const pointer, though it only reads the input.
        char* in = const_cast<char*>(cp932.data());
        std::size_t inLeft = cp932.size();
        while (inLeft > 0) {
            char buffer[64];
            char* out = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t result = ::iconv(toUtf8_, &in, &inLeft, &out, &outLeft);
            utf8.append(buffer, static_cast<std::size_t>(out - buffer));
            // E2BIG only means that the buffer is full, and the next round continues. Any other
            // error leaves in at the byte that starts no character, and just that one byte is
            // skipped. For 82 A0 82 the first two bytes give one character, then the last 82 is an
            // incomplete pair and is dropped.
            if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
                ++in;
                --inLeft;
            }
        }
        return utf8;
    }

    // Unlike the other direction, this one skips nothing: the first error ends it, and the text
    // converted up to there is thrown away.
    std::expected<std::string, std::size_t> utf8ToCp932(std::string_view utf8) const {
        std::string cp932;
        ::iconv(toCp932_, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(utf8.data());
        std::size_t inLeft = utf8.size();
        while (inLeft > 0) {
            char buffer[64];
            char* out = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t result = ::iconv(toCp932_, &in, &inLeft, &out, &outLeft);
            cp932.append(buffer, static_cast<std::size_t>(out - buffer));
            // in stands at the start of the refused sequence, so the difference is its byte offset
            // in the input: 2 for "ab" followed by a stray 80.
            if (result == static_cast<std::size_t>(-1) && errno != E2BIG)
                return std::unexpected(static_cast<std::size_t>(in - utf8.data()));
        }
        return cp932;
    }

private:
    // Not constexpr, because a reinterpret_cast is not allowed in a constant expression.
    static inline const iconv_t kFailed = reinterpret_cast<iconv_t>(-1);
    iconv_t toUtf8_;
    iconv_t toCp932_;
};

// Makes bytes readable in failure messages, where they may be no valid text: 82 A0 becomes "82A0".
std::string hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : bytes) {
        // char may be signed; without the cast a byte from 0x80 up would give a negative index.
        const auto byte = static_cast<unsigned char>(c);
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

class Cp932Table : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so no test uses a descriptor that
        // failed to open.
        if (!iconv_.opened()) GTEST_SKIP() << "this C library's iconv has no CP932";
    }
    Iconv iconv_;
};

// 256 single bytes and 65536 pairs. The pairs include those that are two single-byte characters
// and those that form nothing.
TEST_F(Cp932Table, ReadsEveryOneAndTwoByteSequenceAsIconvDoes) {
    int differences = 0;
    for (int first = 0; first < 256; ++first) {
        const std::string one(1, static_cast<char>(first));
        // The count rises with each difference but only the first ten are printed, so a badly
        // wrong table does not flood the log. The check after the loops still shows the full
        // number.
        if (cp932ToUtf8(one) != iconv_.cp932ToUtf8(one) && ++differences <= 10)
            ADD_FAILURE() << hex(one) << ": " << hex(cp932ToUtf8(one)) << ", iconv " << hex(iconv_.cp932ToUtf8(one));
        for (int second = 0; second < 256; ++second) {
            const std::string two = one + static_cast<char>(second);
            const std::string table = cp932ToUtf8(two), reference = iconv_.cp932ToUtf8(two);
            if (table != reference && ++differences <= 10)
                ADD_FAILURE() << hex(two) << ": " << hex(table) << ", iconv " << hex(reference);
        }
    }
    EXPECT_EQ(differences, 0);
}

TEST_F(Cp932Table, SkipsWhatFormsNothingInLongerTextsAsIconvDoes) {
    // A lead byte before a byte that ends no pair, a pair that is no
    // character, a lead byte at the end, bytes that never form one.
    for (std::string_view cp932 : {"\x82\xA0\x82", "\x81\x7F\x82\xA0", "\x85\x40\x88\x9F", "\x80\xA0\xFD\xFE\xFFZ",
                                   "\x81\x81\x81", "\xEF\x40\xF0\x40",
                                   "a\x00"
                                   "b\x95\x5C"}) {
        SCOPED_TRACE(hex(cp932));
        // Compared as hex, so that a failure prints the bytes themselves.
        EXPECT_EQ(hex(cp932ToUtf8(cp932)), hex(iconv_.cp932ToUtf8(cp932)));
    }
}

TEST_F(Cp932Table, WritesEveryCodePointAsIconvDoes) {
    // Between two letters, so that a refusal's offset and what follows a
    // character written as nothing count too.
    int differences = 0;
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        // Surrogates are no characters and have no valid UTF-8 form; 1112064 code points remain.
        if (code >= 0xD800 && code <= 0xDFFF) continue;
        // The A takes byte 0, so a refused character must be reported at offset 1.
        const std::string utf8 = "A" + encodeUtf8(code) + "B";
        const auto table = utf8ToCp932(utf8), reference = iconv_.utf8ToCp932(utf8);
        // Two std::expected values are equal if both hold the same text or both hold the same
        // error, so one comparison covers conversions and refusals alike.
        if (table != reference && ++differences <= 10)
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(code) << ": "
                          << (table ? hex(*table) : "refused at " + std::to_string(table.error())) << ", iconv "
                          << (reference ? hex(*reference) : "refused at " + std::to_string(reference.error()));
    }
    EXPECT_EQ(differences, 0);
}

// Among the cases are a stray continuation byte, an overlong form, sequences cut short, a
// surrogate and a value above U+10FFFF. A valid start, as in E3 81 82 FF, moves the expected
// offset to 3.
TEST_F(Cp932Table, RefusesMalformedUtf8WhereIconvDoes) {
    for (std::string_view utf8 :
         {"ab\x80", "a\xC0\xAF", "a\xE3\x81",
          "\xE3\x81"
          "a",
          "a\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80", "\xE3\x81\x82\xFF", "\xC2"}) {
        SCOPED_TRACE(hex(utf8));
        const auto table = utf8ToCp932(utf8), reference = iconv_.utf8ToCp932(utf8);
        // Both must be refusals before error() is read, which is undefined on an expected that
        // holds a value.
        ASSERT_FALSE(reference.has_value());
        ASSERT_FALSE(table.has_value());
        EXPECT_EQ(table.error(), reference.error());
    }
}

}  // namespace
}  // namespace tone
