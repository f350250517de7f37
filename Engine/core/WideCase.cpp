#include "Engine/core/WideCase.h"

namespace Xal {

namespace {

bool Within(char16_t unit, char16_t first, char16_t last) { return unit >= first && unit <= last; }

// Blocks where an upper-case letter and its lower case sit side by side, upper at the even
// unit (Latin Extended-A from U+0100 and U+014A, Cyrillic with descenders and the old letters).
bool IsEvenUpperOfPair(char16_t unit)
{
    return (Within(unit, 0x0100, 0x0137) || Within(unit, 0x014A, 0x0177) || Within(unit, 0x0460, 0x0481) ||
            Within(unit, 0x048A, 0x04BF) || Within(unit, 0x04D0, 0x052F)) &&
           unit % 2 == 0;
}

// The same with the upper case at the odd unit.
bool IsOddUpperOfPair(char16_t unit)
{
    return (Within(unit, 0x0139, 0x0148) || Within(unit, 0x0179, 0x017E) || Within(unit, 0x04C1, 0x04CE)) &&
           unit % 2 == 1;
}

} // namespace

char16_t ToLowerWide(char16_t unit)
{
    if (Within(unit, u'A', u'Z')) return unit + 0x20;
    if (Within(unit, 0x00C0, 0x00DE) && unit != 0x00D7) return unit + 0x20;   // À..Þ but ×
    if (unit == 0x0178) return 0x00FF;                                        // Ÿ
    if (unit == 0x0130) return u'i';                                          // İ
    if (IsEvenUpperOfPair(unit) || IsOddUpperOfPair(unit)) return unit + 1;
    if (unit == 0x0386) return 0x03AC;                                        // Ά
    if (Within(unit, 0x0388, 0x038A)) return unit + 0x25;                     // Έ Ή Ί
    if (unit == 0x038C) return 0x03CC;                                        // Ό
    if (Within(unit, 0x038E, 0x038F)) return unit + 0x3F;                     // Ύ Ώ
    if (Within(unit, 0x0391, 0x03AB) && unit != 0x03A2) return unit + 0x20;   // Α..Ϋ
    if (Within(unit, 0x0400, 0x040F)) return unit + 0x50;                     // Ѐ..Џ
    if (Within(unit, 0x0410, 0x042F)) return unit + 0x20;                     // А..Я
    if (unit == 0x04C0) return 0x04CF;                                        // Ӏ
    return unit;
}

std::u16string ToLowerWide(std::u16string_view text)
{
    std::u16string lower(text);
    for (char16_t& unit : lower) unit = ToLowerWide(unit);
    return lower;
}

} // namespace Xal
