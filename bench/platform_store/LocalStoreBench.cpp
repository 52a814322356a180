// Cost of one flush of a local persistent object of about 10 KB: to a file
// (a transaction with the journal synced to disk) and in memory (the
// serialisation and SQL alone). The target for the file flush is under 2 ms.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/store/LocalStore.h"

namespace {

// Forty users with 150 letters of filler each make 6,000 bytes, and names and keys supply the
// rest. The filler letter follows the index, so user0 and user26 both get 'a'.
nlohmann::json objectOfAbout10Kb() {
    nlohmann::json users = nlohmann::json::object();
    for (int i = 0; i < 40; ++i) {
        users["user" + std::to_string(i)] = {
            {"locale", "en"},
            {"hasPublishPermission", i % 2 == 0},
            {"stats",
             {{{"category", "appStats"},
               {"items", std::string(150, static_cast<char>('a' + i % 26))}}}},
        };
    }
    return {{"activeUser", "user7"}, {"isRegisteredGuest", true}, {"users", users}};
}

std::filesystem::path freshFolder() {
    // mkdtemp writes the unique name over the X's in place, so the pattern must be a writable
    // string, and afterwards it holds the path that is returned.
    std::string pattern = (std::filesystem::temp_directory_path() / "store-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    return pattern;
}

void BM_FlushToFile(benchmark::State& state) {
    const auto folder = freshFolder();
    auto store = platform::store::LocalStore::openFile(folder / "local.db");
    nlohmann::json object = objectOfAbout10Kb();
    // Reports the real size of the serialised object, measured before the generation field is
    // added.
    state.counters["bytes"] = static_cast<double>(object.dump().size());
    int64_t generation = 0;
    for (auto _ : state) {
        // A new number each time, so no two saves write identical content.
        object["generation"] = ++generation;
        if (!store->save("com.tarnwell.vm.mob.0001", object)) {
            state.SkipWithError("save failed");
            // Leaves the loop rather than the function, so the store is still closed and the
            // folder removed.
            break;
        }
    }
    // The store is let go before its folder is deleted, so the database is not open while its file
    // goes.
    store.reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FlushToFile)->Unit(benchmark::kMicrosecond);

// Saves the same object in the same way as BM_FlushToFile, so the difference between the two is
// the cost of the file.
void BM_FlushInMemory(benchmark::State& state) {
    auto store = platform::store::LocalStore::openInMemory();
    nlohmann::json object = objectOfAbout10Kb();
    int64_t generation = 0;
    for (auto _ : state) {
        object["generation"] = ++generation;
        store->save("com.tarnwell.vm.mob.0001", object);
    }
}
BENCHMARK(BM_FlushInMemory)->Unit(benchmark::kMicrosecond);

void BM_LoadFromFile(benchmark::State& state) {
    const auto folder = freshFolder();
    auto store = platform::store::LocalStore::openFile(folder / "local.db");
    // Saved once before the loop; only loads through the already open store are timed, not the
    // opening.
    store->save("com.tarnwell.vm.mob.0001", objectOfAbout10Kb());
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->load("com.tarnwell.vm.mob.0001"));
    }
    store.reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadFromFile)->Unit(benchmark::kMicrosecond);

}  // namespace
