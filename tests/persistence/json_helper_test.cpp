/*
 * Checks the JSON form of the record lists in both directions. Lists travel as an object with one
 * "ItemData" array; fixJson puts a bare array into that form so that FromJson can read it. Reading
 * has three outcomes: a list, no value when the text is valid JSON but lacks the array, and an
 * exception when the text is malformed or a value does not fit its field. The round-trip tests
 * write, read and compare, down to the bits of floats.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "persistence/ExpeditionData.h"
#include "persistence/InfoItem.h"
#include "persistence/ItemData.h"
#include "persistence/JsonHelper.h"
#include "platform/io/Debug.h"

namespace {

using com::Kelmora::Farholm::Scripts::JsonHelper;
using com::Kelmora::Farholm::Scripts::JsonRecordError;
using com::Kelmora::Farholm::Scripts::Expeditions::ExpeditionData;
using com::Kelmora::Farholm::Scripts::Plans::ItemData;
using com::Kelmora::Farholm::Scripts::Plans::ItemLevelPerk;
using com::Kelmora::Farholm::Scripts::UIs::InfoItem;

TEST(JsonHelper, WrapsTheBareArrayWithNothingElseChanged) {
    // The text is wrapped as it stands, without being parsed: the spaces and the line break of the
    // input reappear inside the braces.
    EXPECT_EQ(JsonHelper::fixJson(" [ ] \n"), "{\"ItemData\": [ ] \n}");

    auto empty = JsonHelper::FromJson<InfoItem>(JsonHelper::fixJson("[]"));
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
}

TEST(JsonHelper, TextWithoutTheArrayGivesNoList) {
    // All of these are valid JSON, so the answer is an empty optional and not an exception. That
    // differs from an empty array, which gives a list with no elements.
    for (const char* text : {"{}", "{\"ItemData\":5}", "{\"ItemData\":null}", "{\"Items\":[]}", "[1,2]", "7"})
        EXPECT_FALSE(JsonHelper::FromJson<InfoItem>(text).has_value()) << text;
}

TEST(JsonHelper, TextThatIsNotJsonThrows) {
    EXPECT_THROW(JsonHelper::FromJson<InfoItem>(""), std::exception);
    // The comma after the 1 makes this malformed; the parser does not tolerate trailing commas.
    EXPECT_THROW(JsonHelper::FromJson<InfoItem>("{\"ItemData\":[{\"index\":1,}]}"), std::exception);
}

TEST(JsonHelper, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    auto items = JsonHelper::FromJson<InfoItem>(
        R"({"ItemData":[{"index":4,"colour":"red"},{"title":"T","content":null}]})");
    ASSERT_TRUE(items.has_value());
    ASSERT_EQ(items->size(), 2u);
    EXPECT_EQ((*items)[0].index, 4);
    EXPECT_EQ((*items)[0].title, "");
    EXPECT_EQ((*items)[1].index, 0);
    EXPECT_EQ((*items)[1].title, "T");
    // An explicit null for a string counts as if the key were absent and leaves the default.
    EXPECT_EQ((*items)[1].content, "");
}

TEST(JsonHelper, ValuesThatDoNotFitTheRecordThrowNamingTheKey) {
    struct Case {
        const char* text;
        const char* where;
    };
    // The message has to carry the element's position as well as the key: in the second case the
    // first record is fine, so the path must say ItemData[1]. 2147483648 and -2147483649 lie just
    // one step outside the 32-bit range and must be refused, not wrapped round. An element that is
    // no object at all is named without a key.
    for (const Case& c : {
             Case{R"({"ItemData":[{"index":"3"}]})", "ItemData[0].index"},
             Case{R"({"ItemData":[{},{"index":1.5}]})", "ItemData[1].index"},
             Case{R"({"ItemData":[{"index":2147483648}]})", "ItemData[0].index"},
             Case{R"({"ItemData":[{"index":-2147483649}]})", "ItemData[0].index"},
             Case{R"({"ItemData":[{"title":7}]})", "ItemData[0].title"},
             Case{R"({"ItemData":[3]})", "ItemData[0]"},
         }) {
        try {
            JsonHelper::FromJson<InfoItem>(c.text);
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const JsonRecordError& e) {
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
        }
    }
    // The counterpart of the range cases above: the two outermost 32-bit values are still
    // accepted.
    auto edges =
        JsonHelper::FromJson<InfoItem>(R"({"ItemData":[{"index":2147483647},{"index":-2147483648}]})");
    ASSERT_TRUE(edges.has_value());
    EXPECT_EQ((*edges)[0].index, std::numeric_limits<int32_t>::max());
    EXPECT_EQ((*edges)[1].index, std::numeric_limits<int32_t>::min());
}

TEST(JsonHelper, CatalogItemsAreWrittenCompactInDeclarationOrderWithoutTheRuntimeFields) {
    ItemData item;
    item.ItemName = "SteelBeam";
    item.Id = 7;
    item.RequiredItemId = -1;
    item.Perks = {ItemLevelPerk{2, 3, 4, 0.25f}};
    // Fills the runtime-only bonus so that the exact comparison below would fail if it were ever
    // written to the text.
    item.bonus.emplace();

    std::string json = JsonHelper::ToJson(std::vector<ItemData>{item});
    EXPECT_EQ(
        json,
        R"({"ItemData":[{"ItemName":"SteelBeam","Description":"","Category":0,"Id":7,"ItemLevel":0,)"
        R"("MineralAmount":0,"GasAmount":0,"OrganicAmount":0,"RadioactiveAmount":0,"BlueprintCount":0,)"
        R"("SpecialtyItemId":0,"SpecialtyItemCount":0,"FabricationModuleLevelRequired":0,)"
        R"("DrydockLevelRequired":0,"HydroponicsLevelRequired":0,"ProgressCount":0,"RequiredItemId":-1,)"
        R"("RequiredItemLevel":0,"NextLevelCount":0,"BuildTimeInSeconds":0,"BuldTimeInSeconds":0,)"
        R"("PricePerUnit":0,"Count":0,"IsRestricted":false,"IsFabricating":false,"IsUnlocked":false,)"
        R"("IsDisplayed":false,"IsCraftable":false,"Perks":[{"Level":2,"TypeId":3,"DetailId":4,"Delta":0.25}]}]})");
}

TEST(JsonHelper, EveryValueOfACatalogItemReadsBackUnchanged) {
    ItemData item;
    // Quotes, a backslash, a slash and a two-byte UTF-8 letter here, with a line break and a tab
    // in the description, exercise the escaping in both directions.
    item.ItemName = "Hull \"Mk II\" \xC3\xA9 \\ /";
    item.Description = "line\nbreak\ttab";
    item.Category = 6;
    item.Id = -5;
    item.ItemLevel = 20;
    item.MineralAmount = std::numeric_limits<int32_t>::max();
    item.GasAmount = std::numeric_limits<int32_t>::min();
    item.OrganicAmount = 3;
    item.RadioactiveAmount = 4;
    item.BlueprintCount = 5;
    item.SpecialtyItemId = 6;
    item.SpecialtyItemCount = 7;
    item.FabricationModuleLevelRequired = 8;
    item.DrydockLevelRequired = 9;
    item.HydroponicsLevelRequired = 10;
    // The numbers from here on differ from field to field, so two keys that were mixed up on
    // reading would show. That matters most for BuildTimeInSeconds and BuldTimeInSeconds, whose
    // keys differ by one letter.
    item.ProgressCount = 11;
    item.RequiredItemId = 12;
    item.RequiredItemLevel = 13;
    item.NextLevelCount = 14;
    item.BuildTimeInSeconds = 15;
    item.BuldTimeInSeconds = 16;
    item.PricePerUnit = 17;
    item.Count = 18;
    item.IsRestricted = true;
    item.IsFabricating = true;
    item.IsUnlocked = true;
    item.IsDisplayed = true;
    item.IsCraftable = true;
    item.Perks = {ItemLevelPerk{1, 2, 3, 0.1f}, ItemLevelPerk{-1, 0, 9, -1e-38f}};

    auto back = JsonHelper::FromJson<ItemData>(JsonHelper::ToJson(std::vector<ItemData>{item, ItemData{}}));
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size(), 2u);
    // Written again, the item gives the same text; together with the per-field checks below this covers
    // every key.
    EXPECT_EQ(JsonHelper::ToJson(*back), JsonHelper::ToJson(std::vector<ItemData>{item, ItemData{}}));
    const ItemData& r = (*back)[0];
    EXPECT_EQ(r.ItemName, item.ItemName);
    EXPECT_EQ(r.Description, item.Description);
    EXPECT_EQ(r.MineralAmount, item.MineralAmount);
    EXPECT_EQ(r.GasAmount, item.GasAmount);
    EXPECT_EQ(r.BuldTimeInSeconds, 16);
    EXPECT_TRUE(r.IsCraftable);
    ASSERT_EQ(r.Perks.size(), 2u);
    EXPECT_EQ(r.Perks[1].DetailId, 9);
    // Comparing bits demands the very same float, with no tolerance. The second value, -1e-38f, is
    // smaller in magnitude than the smallest normal float, so it also covers subnormal numbers.
    EXPECT_EQ(std::bit_cast<uint32_t>(r.Perks[0].Delta), std::bit_cast<uint32_t>(0.1f));
    EXPECT_EQ(std::bit_cast<uint32_t>(r.Perks[1].Delta), std::bit_cast<uint32_t>(-1e-38f));
}

TEST(JsonHelper, FloatsReadBackBitForBit) {
    // Hand-picked edge values come first: both zeros, the largest and smallest magnitudes and
    // several subnormals. Random ones then fill the list up to 20000.
    std::vector<float> floats = {
        0.0f,     -0.0f,   0.1f,         1.0f / 3.0f, 16777216.0f,   16777215.5f,     FLT_MAX,
        -FLT_MAX, FLT_MIN, FLT_TRUE_MIN, 1e-40f,      3.4028233e38f, 1.17549421e-38f, 8.589973e9f};
    // With a fixed seed the generator yields the same sequence on each run, so a failure can be
    // repeated.
    std::mt19937 random(20240501);
    while (floats.size() < 20000) {
        // Taking random bits as a float spreads the samples over all exponents, which a uniform
        // range of values would not. Patterns that mean infinity or NaN are dropped, as JSON has
        // no number for them.
        float f = std::bit_cast<float>(static_cast<uint32_t>(random()));
        if (std::isfinite(f)) floats.push_back(f);
    }
    ItemData item;
    for (float f : floats) item.Perks.push_back(ItemLevelPerk{0, 0, 0, f});

    auto back = JsonHelper::FromJson<ItemData>(JsonHelper::ToJson(std::vector<ItemData>{item}));
    ASSERT_TRUE(back.has_value());
    const auto& perks = back->at(0).Perks;
    ASSERT_EQ(perks.size(), floats.size());
    for (size_t i = 0; i < floats.size(); ++i)
        ASSERT_EQ(std::bit_cast<uint32_t>(perks[i].Delta), std::bit_cast<uint32_t>(floats[i])) << floats[i];
}

TEST(JsonHelper, ShortFloatsAreWrittenShort) {
    ItemData item;
    item.Perks = {ItemLevelPerk{0, 0, 0, 0.1f}, ItemLevelPerk{0, 0, 0, 2.5f}};
    std::string json = JsonHelper::ToJson(std::vector<ItemData>{item});
    // The closing brace in the search text proves that nothing follows the last digit. Widened to
    // double, 0.1f would print as 0.10000000149011612.
    EXPECT_NE(json.find("\"Delta\":0.1}"), std::string::npos) << json;
    EXPECT_NE(json.find("\"Delta\":2.5}"), std::string::npos) << json;
}

TEST(JsonHelper, AFailedWriteIsLoggedAsNoTextOrReachesTheCaller) {
    InfoItem bad;
    // The bytes FF and FE never occur in valid UTF-8, so the writer cannot turn this title into
    // JSON text.
    bad.title = "\xFF\xFE not UTF-8";
    std::vector<InfoItem> list{bad};
    platform::Debug::ClearForTesting();
    // The overload with the layout flag logs the failure and returns no value, while the one
    // without it, called at the end, lets the exception through. The log is cleared first so that
    // the single line counted below is known to come from this call.
    EXPECT_FALSE(JsonHelper::ToJson(list, false).has_value());
    auto lines = platform::Debug::RecentLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("UTF-8"), std::string::npos) << lines[0];
    EXPECT_THROW(JsonHelper::ToJson(list), std::exception);
}

TEST(JsonHelper, PrettyPrintingChangesOnlyTheLayout) {
    std::vector<ExpeditionData> list(2);
    list[1].Title = "Salvage";
    list[1].IsRepeatable = true;
    auto pretty = JsonHelper::ToJson(list, true);
    ASSERT_TRUE(pretty.has_value());
    EXPECT_NE(pretty->find('\n'), std::string::npos);
    auto back = JsonHelper::FromJson<ExpeditionData>(*pretty);
    ASSERT_TRUE(back.has_value());
    // Both sides are written compactly, so the layout drops out and only the content is compared.
    EXPECT_EQ(JsonHelper::ToJson(*back), JsonHelper::ToJson(list));
}

}  // namespace
