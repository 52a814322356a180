// The local cross-promotion service: the cross-promotion file (FILE_PATH, the
// init reply's "xpromoUrl"), the games' generated pictures (PICTURE_PATH +
// "<game>_<L|P>.png"), and the statistics endpoint (STAT_PATH,
// "xPromoStatEp"), a form post of "from" and "to" kept in a journal for
// tests. A malformed statistics post is answered 400 and logged.
#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/common/HttpService.h"

namespace server::promo {

struct PromoGame {
    std::string id;
    std::string name;
    // The picture's colour, 0xRRGGBB.
    std::uint32_t colour = 0;
};

struct PromoStat {
    std::string from;
    std::string to;
};

class PromoServer : public common::HttpService {
public:
    static constexpr const char* FILE_PATH = "/promo/xpromo.json";
    static constexpr const char* PICTURE_PATH = "/promo/pics/";
    static constexpr const char* STAT_PATH = "/promo/stat";
    static constexpr std::size_t MAX_JOURNAL = 1000;
    static constexpr std::size_t MAX_FIELD_BYTES = 512;

    explicit PromoServer(std::vector<PromoGame> games = defaultGames());
    ~PromoServer() override;

    static std::vector<PromoGame> defaultGames();

    // Addresses by init-reply key: "xpromoUrl" and "xPromoStatEp".
    std::map<std::string, std::string> endpoints() const;
    // The cross-promotion file as served.
    nlohmann::json promoFile() const;

    std::vector<PromoStat> stats() const;

    // Test hooks: the next count requests of the file fail with 503; how many came.
    void failFileRequests(int count);
    int fileRequests() const;

private:
    void routes(httplib::Server& http) override;
    std::string picture(const PromoGame& game, bool landscape) const;

    std::vector<PromoGame> games_;
    mutable std::mutex mutex_;
    std::vector<PromoStat> stats_;
    int fileFailures_ = 0;
    int fileRequests_ = 0;
};

}  // namespace server::promo
