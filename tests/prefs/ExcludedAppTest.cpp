#include "ExcludedApp.h"

#include <gtest/gtest.h>

namespace {

TEST(ExcludedAppTest, EqualityComparesBothFields)
{
    const ExcludedApp app{QStringLiteral("org.example"), QStringLiteral("Example")};
    EXPECT_EQ(app, (ExcludedApp{QStringLiteral("org.example"), QStringLiteral("Example")}));
    EXPECT_NE(app, (ExcludedApp{QStringLiteral("org.example"), QStringLiteral("Beispiel")}));
    EXPECT_NE(app, (ExcludedApp{QStringLiteral("org.Example"), QStringLiteral("Example")}));
}

TEST(ExcludedAppTest, ListJsonRoundTripsInOrder)
{
    const QList<ExcludedApp> apps{{QStringLiteral("b.second"), QStringLiteral("Zweite \"App\"")},
                                  {QStringLiteral("a.first"), QStringLiteral("Erste")}};
    EXPECT_EQ(ExcludedApp::listFromJson(ExcludedApp::listToJson(apps)), apps);
    EXPECT_EQ(ExcludedApp::listToJson({}), QByteArray("[]"));
    EXPECT_EQ(ExcludedApp::listFromJson("[]"), QList<ExcludedApp>());
    EXPECT_EQ(ExcludedApp::listFromJson(R"([{"name":"N","extra":1,"bundleID":"id"}])"),
              (QList<ExcludedApp>{{QStringLiteral("id"), QStringLiteral("N")}}));
}

TEST(ExcludedAppTest, MalformedListJsonDoesNotDecode)
{
    const char* malformed[] = {
        "",
        "[",
        "{}",
        "null",
        R"({"bundleID":"id","name":"N"})",
        R"(["id"])",
        R"([null])",
        R"([{"bundleID":"id"}])",
        R"([{"name":"N"}])",
        R"([{"bundleID":1,"name":"N"}])",
        R"([{"bundleID":"id","name":null}])",
        R"([{"bundleID":"id","name":"N"},{"bundleID":"other"}])",
    };
    for (const char* json : malformed)
        EXPECT_FALSE(ExcludedApp::listFromJson(json).has_value()) << json;
}

} // namespace
