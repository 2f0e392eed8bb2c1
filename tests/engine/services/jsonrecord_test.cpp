/*
 * Checks that registered structs can be filled from JSON text and written back to it. The enum and
 * structs at the top are registered with the ENG_ macros, and that one registration serves both
 * directions. FromJson reads into an object the caller already has and returns a result that
 * converts to bool and carries an error text; ToJson returns the text.
 */
#include <gtest/gtest.h>

#include "engine/services/JsonRecord.h"

namespace {
enum class Mood { Calm, Angry };
struct Inner {
    int x = 0;
};
struct VersionAnswer {
    std::string VersionAvailableStatus;
    int build = 0;
    float ratio = 0;
    bool flag = false;
    Mood mood = Mood::Calm;
    std::vector<int> list;
    Inner inner;
};
}  // namespace
// Names stand in the order of the enumerators, so "Angry" in the text reads as Mood::Angry.
ENG_ENUM(Mood, "Calm", "Angry");
ENG_REGISTER(Inner) { r.field("x", &Inner::x); }
ENG_REGISTER(VersionAnswer) {
    r.field("VersionAvailableStatus", &VersionAnswer::VersionAvailableStatus);
    r.field("build", &VersionAnswer::build);
    r.field("ratio", &VersionAnswer::ratio);
    r.field("flag", &VersionAnswer::flag);
    r.field("mood", &VersionAnswer::mood);
    r.field("list", &VersionAnswer::list);
    r.field("inner", &VersionAnswer::inner);
}

TEST(JsonRecord, FillsFieldsByNameAndIgnoresUnknownOnes) {
    VersionAnswer v;
    // Not the default 0, so a reader that reset absent fields would be caught below.
    v.build = 9;
    auto res = eng::FromJson(R"({"VersionAvailableStatus": "new", "ratio": 0.5, "flag": true, "mood": "Angry",
                                 "list": [1, 2], "inner": {"x": 4}, "extra": {"deep": [1]}, "more": null})", v, "answer");
    ASSERT_TRUE(res) << res.error;
    EXPECT_EQ(v.VersionAvailableStatus, "new");
    EXPECT_EQ(v.build, 9);  // absent: kept
    EXPECT_EQ(v.ratio, 0.5f);
    EXPECT_TRUE(v.flag);
    EXPECT_EQ(v.mood, Mood::Angry);
    EXPECT_EQ(v.list, (std::vector<int>{1, 2}));
    EXPECT_EQ(v.inner.x, 4);
}

TEST(JsonRecord, WrongInputIsAnErrorNamingTheFieldAndChangesNothing) {
    struct Case {
        std::string text;
        const char* says;
    };
    // The second case puts a good field before the bad one: "ok" must not reach the record even
    // though only build fails. List positions count from 0, so the "x" in [1, "x"] is reported as
    // list[1].
    const Case cases[] = {
        {R"({"VersionAvailableStatus": 3})", "field 'VersionAvailableStatus': expected a text"},
        {R"({"VersionAvailableStatus": "ok", "build": "7"})", "field 'build'"},
        {R"({"build": 1.5})", "field 'build'"},
        {R"({"mood": "Sleepy"})", "field 'mood'"},
        {R"({"list": [1, "x"]})", "field 'list[1]'"},
        {R"({"inner": {"y": 1}})", "inner.y"},
        {R"(["not", "an", "object"])", "expected an object"},
        {R"({"VersionAvailableStatus": )", "not valid JSON"},
        {"", "not valid JSON"},
        {"<html>captive portal</html>", "not valid JSON"},
        {R"({"build": 1e3000})", "number overflow parsing '1e3000'"},
        {"{\"inner\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
         "nested more than 256 levels deep"},
    };
    for (const Case& c : cases) {
        // Cut to 80 characters because the nested case is over 200,000 long.
        SCOPED_TRACE(c.text.substr(0, 80));
        VersionAnswer v;
        v.VersionAvailableStatus = "before";
        v.build = 3;
        auto res = eng::FromJson(c.text, v, "version.json");
        EXPECT_FALSE(res);
        // rfind from position 0 can match only at the very start, so 0 means the error begins with
        // the source name.
        EXPECT_EQ(res.error.rfind("version.json", 0), 0u) << res.error;
        EXPECT_NE(res.error.find(c.says), std::string::npos) << res.error;
        EXPECT_EQ(v.VersionAvailableStatus, "before");
        EXPECT_EQ(v.build, 3);
    }
}

TEST(JsonRecord, ToJsonRoundTrips) {
    VersionAnswer v;
    v.VersionAvailableStatus = "\"quoted\" ñ";
    v.build = -4;
    v.ratio = 0.25f;
    v.mood = Mood::Angry;
    v.list = {3};
    v.inner.x = 8;
    std::string text = eng::ToJson(v);
    auto j = nlohmann::json::parse(text);
    EXPECT_EQ(j["mood"], "Angry");
    EXPECT_EQ(j["build"], -4);
    VersionAnswer back;
    ASSERT_TRUE(eng::FromJson(text, back));
    EXPECT_EQ(back.VersionAvailableStatus, v.VersionAvailableStatus);
    EXPECT_EQ(back.build, v.build);
    EXPECT_EQ(back.ratio, v.ratio);
    EXPECT_EQ(back.mood, v.mood);
    EXPECT_EQ(back.list, v.list);
    EXPECT_EQ(back.inner.x, 8);
    // A type without ENG_REGISTER is refused even for an empty object, which has no field that
    // could fail.
    struct NotRegistered { int a = 0; } n;
    EXPECT_FALSE(eng::FromJson("{}", n));
}
