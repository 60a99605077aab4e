#pragma once
// Language codes that pick a font; the numbers are fixed.
#include <cstdint>

namespace deepvein {

/// Font language codes, 0 to 39.
enum class ELocaleCode : std::uint8_t {
    af,
    ar,
    eu,
    be,
    bg,
    ca,
    cs,
    da,
    nl,
    en,
    et,
    fo_fo,
    fil,
    fr,
    de,
    el,
    he,
    hu,
    isd,
    ids,
    it,
    ja,
    ko,
    lv,
    lt,
    no,
    pl,
    pt,
    ro,
    ru,
    sk,
    sl,
    es,
    sv,
    th,
    tr,
    uk,
    vi,
    zh_simp,
    zh_trad
};

}  // namespace deepvein
