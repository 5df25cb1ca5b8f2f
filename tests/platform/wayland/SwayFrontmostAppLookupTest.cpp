#include "SwayFrontmostAppLookup.h"

#include <gtest/gtest.h>

namespace {

// A GET_TREE answer cut down to what the lookup reads: an output, a
// workspace, and the windows `windows` (JSON objects) on it.
QByteArray tree(const QByteArray& windows, const QByteArray& floating = "")
{
    return R"({"type":"root","focused":false,"nodes":[
              {"type":"output","name":"HEADLESS-1","focused":false,"nodes":[
               {"type":"workspace","name":"1","focused":false,"nodes":[)"
           + windows + R"(],"floating_nodes":[)" + floating + "]}]}]}";
}

} // namespace

TEST(SwayFrontmostAppLookup, findsTheFocusedWindowsIdentity)
{
    const auto editor = SwayFrontmostAppLookup::focusedWindow(
        tree(R"({"type":"con","focused":false,"app_id":"org.example.Other","pid":10},
                {"type":"con","focused":true,"app_id":"org.example.Editor","pid":42})"));
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->wmClass, QStringLiteral("org.example.Editor"));
    EXPECT_EQ(editor->pid, 42u);

    // An Xwayland window has no app_id, but its X class.
    const auto x11 = SwayFrontmostAppLookup::focusedWindow(tree(
        "", R"({"type":"floating_con","focused":true,"app_id":null,"pid":7,
                "window_properties":{"class":"ExampleVault","instance":"vault"}})"));
    ASSERT_TRUE(x11);
    EXPECT_EQ(x11->wmClass, QStringLiteral("ExampleVault"));
    EXPECT_EQ(x11->wmInstance, QStringLiteral("vault"));
}

TEST(SwayFrontmostAppLookup, knowsNoWindowWhereNoneIsFocused)
{
    // An empty workspace holds the focus itself.
    const QByteArray emptyWorkspace = R"({"type":"root","focused":false,"nodes":[
        {"type":"workspace","name":"1","focused":true,"nodes":[]}]})";
    const QByteArray cases[] = {emptyWorkspace, tree(R"({"type":"con","focused":false,"app_id":"a"})"), "",
                                "not json", "[1,2,3]"};
    for (const QByteArray& answer : cases)
        EXPECT_FALSE(SwayFrontmostAppLookup::focusedWindow(answer)) << answer.constData();
}

TEST(SwayFrontmostAppLookup, stopsInAnOverlyDeepTree)
{
    QByteArray deep = R"({"type":"con","focused":true,"app_id":"deep"})";
    for (int i = 0; i < 200; ++i)
        deep = R"({"type":"con","focused":false,"nodes":[)" + deep + "]}";
    EXPECT_FALSE(SwayFrontmostAppLookup::focusedWindow(deep));
}
