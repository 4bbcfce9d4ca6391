/*
 * Checks the conversion between Windows-1252 bytes and UTF-8. Every byte value survives a round
 * trip, and the bytes that differ from Latin-1 map to their own characters. utf8ToCp1252 reports a
 * valid character outside the set by its code point, and malformed UTF-8 by a flag.
 */
#include "core/Cp1252.h"

#include <gtest/gtest.h>

namespace ravokit {
namespace {

TEST(Cp1252, EveryByteSurvivesARoundTripThroughUtf8)
{
    std::string all;
    // All 256 byte values go in, so no value may be lost or merged on the way through UTF-8.
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const Cp1252Conversion back = utf8ToCp1252(cp1252ToUtf8(all));
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.bytes, all);
}

TEST(Cp1252, MapsTheCharactersThatDifferFromLatin1)
{
    EXPECT_EQ(cp1252ToUtf8("\x80"), "€");
    EXPECT_EQ(cp1252ToUtf8("\x9F"), "Ÿ");
    EXPECT_EQ(cp1252ToUtf8("\xC4\xDF"), "Äß");
    EXPECT_EQ(utf8ToCp1252("Grüße €5 – “ok”").bytes, "Gr\xFC\xDF" "e \x80" "5 \x96 \x93ok\x94");
}

TEST(Cp1252, RefusesWhatTheSetCannotHold)
{
    const struct {
        const char* utf8;
        char32_t bad;
        bool invalid;
    } cases[] = {
        {"ab\xE4\xB8\xAD", U'\u4E2D', false},  // a CJK character
        {"\xF0\x9F\x98\x80", U'\U0001F600', false},  // an emoji
        {"\xC5\x81", U'\u0141', false},  // Ł is Latin but not in the set
        {"a\xC3", 0, true},  // cut short
        {"\xC0\xAF", 0, true},  // overlong
        {"\xED\xA0\x80", 0, true},  // surrogate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        const Cp1252Conversion r = utf8ToCp1252(c.utf8);
        EXPECT_FALSE(r.ok());
        // invalidUtf8 separates malformed input from valid characters the set lacks. bad is
        // compared only in the second case.
        EXPECT_EQ(r.invalidUtf8, c.invalid);
        if (!c.invalid) {
            EXPECT_EQ(r.bad, c.bad);
        }
    }
}

}  // namespace
}  // namespace ravokit
