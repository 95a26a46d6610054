// Platform layer, text: Unicode character classes and case mappings through
// the C library's built-in UTF-8 locale, whatever the process locale is.
#include "vimble/core/Platform.h"

#include <locale.h>
#include <wctype.h>

namespace Vimble::Platform
{
namespace
{
// The built-in UTF-8 locale of the C library, made once and never freed;
// null when the system lacks it (then no character has a class or mapping).
locale_t UnicodeLocale()
{
    static const locale_t s_locale = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return s_locale;
}
} // namespace

bool UnicodeIsAlpha(U32 character)
{
    const locale_t locale = UnicodeLocale();
    return locale && ::iswalpha_l(static_cast<wint_t>(character), locale);
}

bool UnicodeIsPrint(U32 character)
{
    const locale_t locale = UnicodeLocale();
    return locale && ::iswprint_l(static_cast<wint_t>(character), locale);
}

U32 UnicodeToLower(U32 character)
{
    const locale_t locale = UnicodeLocale();
    return locale ? static_cast<U32>(::towlower_l(static_cast<wint_t>(character), locale)) : character;
}

U32 UnicodeToUpper(U32 character)
{
    const locale_t locale = UnicodeLocale();
    return locale ? static_cast<U32>(::towupper_l(static_cast<wint_t>(character), locale)) : character;
}
} // namespace Vimble::Platform
