#include "server/promo/PromoServer.h"

#include <httplib.h>

#include "platform/debug/Log.h"
#include "server/web/PngWriter.h"

namespace server::promo {

namespace {

using nlohmann::json;
using platform::debug::Log;

constexpr const char* MODULE = "promo";
constexpr int PICTURE_LONG_SIDE = 400;
constexpr int PICTURE_SHORT_SIDE = 300;

}  // namespace

PromoServer::PromoServer(std::vector<PromoGame> games)
    : HttpService(MODULE, common::HttpLimits{}), games_(std::move(games)) {}

PromoServer::~PromoServer() {
    stop();
}

std::vector<PromoGame> PromoServer::defaultGames() {
    return {{"spider", "Spider Race", 0x2E7D32},
            {"mahjong", "Tile Match Duel", 0xC62828},
            {"freecell", "Free Cells Sprint", 0x1565C0}};
}

std::map<std::string, std::string> PromoServer::endpoints() const {
    return {{"xpromoUrl", baseUrl() + FILE_PATH}, {"xPromoStatEp", baseUrl() + STAT_PATH}};
}

json PromoServer::promoFile() const {
    json order = json::array();
    json list = json::object();
    for (const PromoGame& game : games_) {
        order.push_back(game.id);
        const std::string pictures = baseUrl() + PICTURE_PATH + game.id;
        list[game.id] = {{"googleUrl", "https://apps.example.com/android/" + game.id},
                         {"iosUrl", "https://apps.example.com/ios/" + game.id},
                         {"picBig", pictures + "_P.png"},
                         {"picLgW", pictures + "_L.png"},
                         {"picMed", pictures + "_P.png"},
                         {"picMedW", pictures + "_L.png"},
                         {"picSmall", pictures + "_P.png"},
                         {"picSmW", pictures + "_L.png"}};
    }
    return {{"gamesOrder", order}, {"gamesList", list}};
}

void PromoServer::failFileRequests(int count) {
    std::lock_guard<std::mutex> lock(mutex_);
    fileFailures_ = count;
}

int PromoServer::fileRequests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return fileRequests_;
}

std::vector<PromoStat> PromoServer::stats() const {
    std::lock_guard lock(mutex_);
    return stats_;
}

// A plain picture of the game's colour with a lighter band across the middle,
// so a screenshot shows which game is current.
std::string PromoServer::picture(const PromoGame& game, bool landscape) const {
    const int width = landscape ? PICTURE_LONG_SIDE : PICTURE_SHORT_SIDE;
    const int height = landscape ? PICTURE_SHORT_SIDE : PICTURE_LONG_SIDE;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width * height * 3));
    const std::uint8_t red = static_cast<std::uint8_t>(game.colour >> 16);
    const std::uint8_t green = static_cast<std::uint8_t>(game.colour >> 8);
    const std::uint8_t blue = static_cast<std::uint8_t>(game.colour);
    for (int y = 0; y < height; ++y) {
        const bool band = y > height * 2 / 5 && y < height * 3 / 5;
        for (int x = 0; x < width; ++x) {
            std::size_t at = static_cast<std::size_t>((y * width + x) * 3);
            rgb[at] = band ? static_cast<std::uint8_t>(255 - (255 - red) / 3) : red;
            rgb[at + 1] = band ? static_cast<std::uint8_t>(255 - (255 - green) / 3) : green;
            rgb[at + 2] = band ? static_cast<std::uint8_t>(255 - (255 - blue) / 3) : blue;
        }
    }
    return web::PngWriter::encode(width, height, rgb);
}

void PromoServer::routes(httplib::Server& http) {
    http.Get(FILE_PATH, [this](const httplib::Request&, httplib::Response& response) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++fileRequests_;
            if (fileFailures_ > 0) {
                --fileFailures_;
                response.status = 503;
                return;
            }
        }
        response.set_content(promoFile().dump(), "application/json");
    });
    http.Get(std::string(PICTURE_PATH) + R"(([a-z]{1,32})_([LP])\.png)",
             [this](const httplib::Request& request, httplib::Response& response) {
                 const std::string id = request.matches[1];
                 for (const PromoGame& game : games_) {
                     if (game.id == id) {
                         response.set_content(picture(game, request.matches[2] == "L"),
                                              "image/png");
                         return;
                     }
                 }
                 response.status = 404;
             });
    http.Post(STAT_PATH, [this](const httplib::Request& request, httplib::Response& response) {
        if (!request.has_param("from") || !request.has_param("to")) {
            Log::warn(MODULE, "statistics post refused: missing field");
            response.status = 400;
            return;
        }
        PromoStat stat{request.get_param_value("from"), request.get_param_value("to")};
        if (stat.from.size() > MAX_FIELD_BYTES || stat.to.size() > MAX_FIELD_BYTES) {
            Log::warn(MODULE, "statistics post refused: field too long");
            response.status = 400;
            return;
        }
        std::lock_guard lock(mutex_);
        if (stats_.size() >= MAX_JOURNAL) {
            stats_.erase(stats_.begin());
        }
        stats_.push_back(std::move(stat));
        response.set_content("{\"status\":\"ok\"}", "application/json");
    });
}

}  // namespace server::promo
