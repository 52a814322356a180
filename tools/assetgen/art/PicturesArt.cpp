// The pictures of the application package that the avatars load by path:
// the fallback photo, the tutor's photo and one flag per country of the
// country table, "flags/" + the lower-case two-letter code + ".jpg".
#include <sstream>

#include "ArtTable.h"

namespace assetgen {

namespace {

// The two-letter codes of the country table, lower case.
constexpr const char* COUNTRY_CODES =
    "ad ae af ag ai al am ao aq ar as at au aw az ba bb bd be bf bg bh bi bj bl bm bn bo "
    "br bs bt bw by bz ca cf ch ci ck cl cm cn co cr cu cv cy cz de dj dk dm do dz ec ee "
    "eg eh er es et fi fj fk fm fo fr ga gb gd ge gh gi gl gm gn gq gr gt gu gw gy hk hn "
    "hr ht hu id ie il im in iq ir is it je jm jo jp ke kg kh ki km kn kp kr kw ky kz la "
    "lb lc li lk lr ls lt lu lv ly ma mc md me mf mg mh mk ml mm mn mo mr ms mt mu mv mw "
    "mx my mz na nc ne ng ni nl no np nr nu nz om pa pe pf ph pk pl pn pr pt pw py qa ro "
    "rs ru rw sa sb sc sd se sg sh si sk sl sm sn so sr sv sy sz td tg th tj tk tl tm tn "
    "to tr tt tv tw tz ua ug us uy uz va ve vg vi vn vu wf ws ye yt za zm zw ";

}  // namespace

std::vector<ArtEntry> picturesArt() {
    std::vector<ArtEntry> rows = {
        {"img/anonymous", "", 100, 100, 1, Look::Portrait, 0xFF8A96A3, ""},
        {"img/tutor", "", 100, 100, 1, Look::Portrait, 0xFF2E9E4F, "T"},
    };
    std::istringstream codes(COUNTRY_CODES);
    std::string code;
    while (codes >> code) {
        std::string label = code;
        for (char& c : label) {
            c = static_cast<char>(c - 'a' + 'A');
        }
        rows.push_back({"flags/" + code + ".jpg", "", 60, 40, 1, Look::Flag, 0, label});
    }
    return rows;
}

}  // namespace assetgen
