/*
 * Keeps the country table plus two pieces of process-wide state: a lazily built code-to-name map
 * and the bot-choice table. The country rows are fixed, while the map is derived from them on the
 * first buildFlagsDictionary call and then reused. The bot-choice table starts empty, is replaced
 * as a whole by setBotChoose and is read through botChoose. reset returns both pieces of state to
 * their starting condition and leaves the rows alone. The accessors hand out references to the
 * shared objects, so what a caller sees through them changes with later calls.
 */
#include "frame/vos/ConfigVO.h"

#include <cctype>
#include <utility>

namespace frame::vos {
namespace {

// The optional separates "not built yet" from a map that exists, and buildFlagsDictionary relies
// on that difference to do its work once. Being a function-local static, it is constructed on
// first use, so code that runs during static initialisation elsewhere can call in without
// depending on the order of translation units.
std::optional<std::map<std::string, std::string>>& dictionary() {
    static std::optional<std::map<std::string, std::string>> map;
    return map;
}

// The same first-use construction as dictionary(). No optional is needed here, because an empty
// table already stands for "nothing set".
ConfigVO::BotChoose& botChooseTable() {
    static ConfigVO::BotChoose table;
    return table;
}

}  // namespace

const std::vector<CountryVO>& ConfigVO::flags() {
    // The texts are string literals, so the string_view members of each row stay valid for the
    // whole run. Row order is what callers see and is not alphabetical by code. Names may repeat,
    // as "Virgin Islands" does for VG and VI, so only the code identifies a row. FLAG_COUNT in the
    // header is a separate constant and has to be changed along with the number of rows.
    static const std::vector<CountryVO> rows = {
        {"Afghanistan", "AF"},
        {"Albania", "AL"},
        {"Algeria", "DZ"},
        {"American Samoa", "AS"},
        {"Andorra", "AD"},
        {"Angola", "AO"},
        {"Anguilla", "AI"},
        {"Antarctica", "AQ"},
        {"Antigua and Barbuda", "AG"},
        {"Argentina", "AR"},
        {"Armenia", "AM"},
        {"Aruba", "AW"},
        {"Australia", "AU"},
        {"Austria", "AT"},
        {"Azerbaijan", "AZ"},
        {"Bahamas", "BS"},
        {"Bahrain", "BH"},
        {"Bangladesh", "BD"},
        {"Barbados", "BB"},
        {"Belarus", "BY"},
        {"Belgium", "BE"},
        {"Belize", "BZ"},
        {"Benin", "BJ"},
        {"Bermuda", "BM"},
        {"Bhutan", "BT"},
        {"Bolivia", "BO"},
        {"Bosnia", "BA"},
        {"Botswana", "BW"},
        {"Brazil", "BR"},
        {"Brunei", "BN"},
        {"Bulgaria", "BG"},
        {"Burkina Faso", "BF"},
        {"Burundi", "BI"},
        {"Cambodia", "KH"},
        {"Cameroon", "CM"},
        {"Canada", "CA"},
        {"Cape Verde", "CV"},
        {"Cayman Islands", "KY"},
        {"C.A.F.", "CF"},
        {"Chad", "TD"},
        {"Chile", "CL"},
        {"China", "CN"},
        {"Colombia", "CO"},
        {"Comoros", "KM"},
        {"Cook Islands", "CK"},
        {"Costa Rica", "CR"},
        {"Côte d'Ivoire", "CI"},
        {"Croatia", "HR"},
        {"Cuba", "CU"},
        {"Cyprus", "CY"},
        {"Czech Republic", "CZ"},
        {"Denmark", "DK"},
        {"Djibouti", "DJ"},
        {"Dominica", "DM"},
        {"Dominican Republic", "DO"},
        {"Ecuador", "EC"},
        {"Egypt", "EG"},
        {"El Salvador", "SV"},
        {"Equatorial Guinea", "GQ"},
        {"Eritrea", "ER"},
        {"Estonia", "EE"},
        {"Ethiopia", "ET"},
        {"Falkland Islands", "FK"},
        {"Faroe Islands", "FO"},
        {"Fiji", "FJ"},
        {"Finland", "FI"},
        {"France", "FR"},
        {"French Polynesia", "PF"},
        {"Gabon", "GA"},
        {"Gambia", "GM"},
        {"Georgia", "GE"},
        {"Germany", "DE"},
        {"Ghana", "GH"},
        {"Gibraltar", "GI"},
        {"Greece", "GR"},
        {"Greenland", "GL"},
        {"Grenada", "GD"},
        {"Guam", "GU"},
        {"Guatemala", "GT"},
        {"Guinea", "GN"},
        {"Guinea-Bissau", "GW"},
        {"Guyana", "GY"},
        {"Haiti", "HT"},
        {"Holy See", "VA"},
        {"Honduras", "HN"},
        {"Hong Kong", "HK"},
        {"Hungary", "HU"},
        {"Iceland", "IS"},
        {"India", "IN"},
        {"Indonesia", "ID"},
        {"Iran", "IR"},
        {"Iraq", "IQ"},
        {"Ireland", "IE"},
        {"Isle of Man", "IM"},
        {"Israel", "IL"},
        {"Italy", "IT"},
        {"Jamaica", "JM"},
        {"Japan", "JP"},
        {"Jersey", "JE"},
        {"Jordan", "JO"},
        {"Kazakhstan", "KZ"},
        {"Kenya", "KE"},
        {"Kiribati", "KI"},
        {"N. Korea", "KP"},
        {"S. Korea", "KR"},
        {"Kuwait", "KW"},
        {"Kyrgyzstan", "KG"},
        {"Lao", "LA"},
        {"Latvia", "LV"},
        {"Lebanon", "LB"},
        {"Lesotho", "LS"},
        {"Liberia", "LR"},
        {"Libya", "LY"},
        {"Liechtenstein", "LI"},
        {"Lithuania", "LT"},
        {"Luxembourg", "LU"},
        {"Macao", "MO"},
        {"Macedonia", "MK"},
        {"Madagascar", "MG"},
        {"Malawi", "MW"},
        {"Malaysia", "MY"},
        {"Maldives", "MV"},
        {"Mali", "ML"},
        {"Malta", "MT"},
        {"Marshall Islands", "MH"},
        {"Mauritania", "MR"},
        {"Mauritius", "MU"},
        {"Mayotte", "YT"},
        {"Mexico", "MX"},
        {"Micronesia", "FM"},
        {"Moldova", "MD"},
        {"Monaco", "MC"},
        {"Mongolia", "MN"},
        {"Montenegro", "ME"},
        {"Montserrat", "MS"},
        {"Morocco", "MA"},
        {"Mozambique", "MZ"},
        {"Myanmar", "MM"},
        {"Namibia", "NA"},
        {"Nauru", "NR"},
        {"Nepal", "NP"},
        {"Netherlands", "NL"},
        {"New Caledonia", "NC"},
        {"New Zealand", "NZ"},
        {"Nicaragua", "NI"},
        {"Niger", "NE"},
        {"Nigeria", "NG"},
        {"Niue", "NU"},
        {"Norway", "NO"},
        {"Oman", "OM"},
        {"Pakistan", "PK"},
        {"Palau", "PW"},
        {"Panama", "PA"},
        {"Paraguay", "PY"},
        {"Peru", "PE"},
        {"Philippines", "PH"},
        {"Pitcairn", "PN"},
        {"Poland", "PL"},
        {"Portugal", "PT"},
        {"Puerto Rico", "PR"},
        {"Qatar", "QA"},
        {"Romania", "RO"},
        {"Russia", "RU"},
        {"Rwanda", "RW"},
        {"Saint Barthélemy", "BL"},
        {"Saint Helena", "SH"},
        {"Saint Kitts and Nevis", "KN"},
        {"Saint Lucia", "LC"},
        {"Saint Martin", "MF"},
        {"Samoa", "WS"},
        {"San Marino", "SM"},
        {"Saudi Arabia", "SA"},
        {"Senegal", "SN"},
        {"Serbia", "RS"},
        {"Seychelles", "SC"},
        {"Sierra Leone", "SL"},
        {"Singapore", "SG"},
        {"Slovakia", "SK"},
        {"Slovenia", "SI"},
        {"Solomon Islands", "SB"},
        {"Somalia", "SO"},
        {"South Africa", "ZA"},
        {"Spain", "ES"},
        {"Sri Lanka", "LK"},
        {"Sudan", "SD"},
        {"Suriname", "SR"},
        {"Swaziland", "SZ"},
        {"Sweden", "SE"},
        {"Switzerland", "CH"},
        {"Syria", "SY"},
        {"Taiwan", "TW"},
        {"Tajikistan", "TJ"},
        {"Tanzania", "TZ"},
        {"Thailand", "TH"},
        {"Timor-Leste", "TL"},
        {"Togo", "TG"},
        {"Tokelau", "TK"},
        {"Tonga", "TO"},
        {"Trinidad and Tobago", "TT"},
        {"Tunisia", "TN"},
        {"Turkey", "TR"},
        {"Turkmenistan", "TM"},
        {"Tuvalu", "TV"},
        {"Uganda", "UG"},
        {"Ukraine", "UA"},
        {"United Arab Emirates", "AE"},
        {"United Kingdom", "GB"},
        {"United States", "US"},
        {"Uruguay", "UY"},
        {"Uzbekistan", "UZ"},
        {"Vanuatu", "VU"},
        {"Venezuela", "VE"},
        {"Viet Nam", "VN"},
        {"Virgin Islands", "VG"},
        {"Virgin Islands", "VI"},
        {"Wallis and Futuna", "WF"},
        {"Western Sahara", "EH"},
        {"Yemen", "YE"},
        {"Zambia", "ZM"},
        {"Zimbabwe", "ZW"},
    };
    return rows;
}

// Reading never triggers the build: the result stays nullopt until buildFlagsDictionary has run,
// and becomes nullopt again after reset. The reference is to the shared optional itself, so a
// caller holding it sees both changes.
const std::optional<std::map<std::string, std::string>>& ConfigVO::flagsDictionary() {
    return dictionary();
}

// Returns the existing map when there is one, so repeated calls cost a single test. The returned
// reference points inside the optional and is dead after reset; fetch it again rather than keeping
// it across an account switch.
const std::map<std::string, std::string>& ConfigVO::buildFlagsDictionary() {
    auto& map = dictionary();
    if (!map) {
        std::map<std::string, std::string> built;
        for (const auto& row : flags()) {
            std::string code(row.Code);
            for (char& c : code) {
                // std::tolower is undefined for negative values other than EOF, and plain char may
                // be signed, hence the cast to unsigned char first. The row {"Austria", "AT"} ends
                // up under the key "at", so a lookup with "AT" finds nothing.
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            // emplace keeps the entry already present when a key repeats, so with two rows of the
            // same code the earlier one would win. The name is copied into an owned string, unlike
            // the view in the row.
            built.emplace(std::move(code), std::string(row.Name));
        }
        // The map is published only once complete, so an exception while filling it leaves the
        // dictionary unset and the next call starts over.
        map = std::move(built);
    }
    return *map;
}

const ConfigVO::BotChoose& ConfigVO::botChoose() {
    return botChooseTable();
}

// Replaces the whole table and merges nothing: rounds missing from the new table are gone.
// References from botChoose stay valid as such, but references or iterators to inner maps and
// lists of the old table do not.
void ConfigVO::setBotChoose(BotChoose table) {
    botChooseTable() = std::move(table);
}

// The two are emptied differently on purpose of their types: the dictionary goes back to nullopt,
// so the next build runs again, while the table becomes an empty map.
void ConfigVO::reset() {
    dictionary().reset();
    botChooseTable().clear();
}

}  // namespace frame::vos
