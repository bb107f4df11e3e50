// The shop's catalogue is checked where it is read: a price is read wide and refused outside
// 0 … 2147483647 (never wrapped to a small one), a name listed twice and a list without its free
// default entry are refused, each with its place in the file.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "levels/MenuScene.h"
#include "platform/store/TempFolder.h"

namespace {

std::string catalogueWith(const std::string& birds) {
    return "{\"birds\": [" + birds + "], \"hats\": [{\"name\": \"DefaultItem\", \"price\": 0}]}";
}

TEST(Catalogue, BadPricesNamesAndDefaultsAreRefusedWithTheirPlace) {
    const std::string free = "{\"name\": \"Default\", \"price\": 0}";
    const std::pair<std::string, std::string> cases[] = {
        {catalogueWith(free + ", {\"name\": \"Jay\", \"price\": 4294967296}"),
         "/birds/1/price: 4294967296 is not a price (0 to 2147483647 coins)"},
        {catalogueWith(free + ", {\"name\": \"Jay\", \"price\": 4294967396}"), "/birds/1/price: 4294967396 is not a price"},
        {catalogueWith(free + ", {\"name\": \"Jay\", \"price\": 18446744073709551615}"), "/birds/1/price: 18446744073709551615"},
        {catalogueWith(free + ", {\"name\": \"Jay\", \"price\": -500}"), "/birds/1/price: -500 is not a price"},
        {catalogueWith(free + ", {\"name\": \"Default\", \"price\": 10}"), "/birds/1/name: \"Default\" is listed twice"},
        {catalogueWith("{\"name\": \"Jay\", \"price\": 10}"), "/birds: no free \"Default\" entry (price 0)"},
        {catalogueWith("{\"name\": \"Default\", \"price\": 10}"), "/birds: no free \"Default\" entry"},
        {catalogueWith(free + ", {\"name\": \"Jay\", \"price\": 2147483647}"), ""},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        testing_support::TempFolder assets;
        std::filesystem::create_directories(assets.file("resources"));
        std::ofstream(assets.file("resources/catalogue.json")) << text;
        levels::Catalogue catalogue;
        std::string error;
        const bool read = levels::readCatalogue(assets.path(), catalogue, error);
        EXPECT_EQ(read, expected.empty()) << error;
        if (!expected.empty()) {
            EXPECT_NE(error.find(expected), std::string::npos) << error;
        }
    }
}

}  // namespace
