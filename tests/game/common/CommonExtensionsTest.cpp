/*
 * Checks small helpers that accept missing or malformed input without raising errors: tests for
 * empty texts and collections, number parsing that falls back to 0, an MD5 hex digest, and
 * shortcuts on scene components. The text and number helpers need no engine, while the component
 * shortcuts run in a fixture that provides scene objects.
 */
#include "game/common/CommonExtensions.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/crypto/Crypto.h"
#include "tests/support/EngineFixture.h"

namespace deepvein {
namespace {

using namespace CommonExtensions;

// The words null and none count as empty in any mix of cases, but only as the whole text. Nothing
// is trimmed, so a single blank or "null " counts as content.
TEST(CommonExtensionsTest, EmptyTextRule) {
    for (const char* text : {"", "null", "NULL", "Null", "none", "NONE", "None", "nOnE"})
        EXPECT_TRUE(IsNullOrEmpty(std::string_view(text))) << text;
    for (const char* text : {"nulls", " null", "null ", "nul", "0", " ", "nada", "x"})
        EXPECT_FALSE(IsNullOrEmpty(std::string_view(text))) << '"' << text << '"';
    const char* absent = nullptr;
    EXPECT_TRUE(IsNullOrEmpty(absent));
    // The casts choose the overload, since a bare nullptr would not say which pointer type is
    // meant.
    EXPECT_TRUE(IsNullOrEmpty(static_cast<const std::string*>(nullptr)));
    EXPECT_TRUE(IsNullOrEmpty(std::optional<std::string>()));
    EXPECT_TRUE(IsNullOrEmpty(std::optional<std::string>("None")));
    EXPECT_FALSE(IsNullOrEmpty(std::optional<std::string>("token")));
    EXPECT_TRUE(IsNullOrEmpty(std::string("NULL")));
    EXPECT_FALSE(IsNullOrEmpty("abc"));
}

TEST(CommonExtensionsTest, EmptyCollectionRule) {
    const std::vector<int> none, some{1};
    EXPECT_TRUE(IsNullOrEmpty(none));
    EXPECT_FALSE(IsNullOrEmpty(some));
    EXPECT_TRUE(IsNullOrEmpty(static_cast<const std::vector<int>*>(nullptr)));
    EXPECT_FALSE(IsNullOrEmpty(&some));
    EXPECT_TRUE(IsNullOrEmpty(std::map<int, int>()));
}

// The whole text must parse after trimming, otherwise the result is 0; no leading part is kept, so
// 12x gives 0 and not 12. A caller can't tell a bad text from a real 0.
TEST(CommonExtensionsTest, LenientNumbers) {
    struct Case {
        const char* Text;
        std::int64_t Long;
        float Float;
    };
    const Case cases[] = {
        {"12", 12, 12.f}, {" -7 ", -7, -7.f}, {"+3", 3, 3.f},     {"12x", 0, 0.f},
        {"null", 0, 0.f}, {"", 0, 0.f},       {"1.5", 0, 1.5f},   {"9999999999", 9999999999LL, 9999999999.f},
        {"+-1", 0, 0.f},  {"abc", 0, 0.f},    {"1e3", 0, 1000.f}, {"nan", 0, 0.f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToLong(c.Text), c.Long) << c.Text;
        // nan must give 0 as well. A real NaN would fail this check, because it equals nothing,
        // and would spread through later sums.
        EXPECT_EQ(ToFloat(c.Text), c.Float) << c.Text;
    }
    EXPECT_EQ(ToInt("12"), 12);
    EXPECT_EQ(ToInt("9999999999"), 0) << "beyond 32 bits does not parse";
    EXPECT_EQ(ToInt("NONE"), 0);
    // 23 significant digits survive: more than a double keeps.
    EXPECT_EQ(ToDecimal("12.345678901234567890123").str(23, std::ios_base::fixed),
              "12.34567890123456789012300");
    EXPECT_EQ(ToDecimal("-0.5"), Decimal(-1) / 2);
    EXPECT_EQ(ToDecimal(" +7 "), Decimal(7));
    // Unlike ToFloat, the decimal reader takes no exponent: 1e5 gives 0 here, while 1e3 gives 1000
    // there.
    for (const char* text : {"1e5", "x", "1.2.3", "none", "-", "."})
        EXPECT_EQ(ToDecimal(text), Decimal(0)) << text;
}

TEST(CommonExtensionsTest, Md5HexOfUtf8Bytes) {
    EXPECT_EQ(MD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(MD5("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    // Each of the two syllables takes three bytes in UTF-8. Spelling out the six bytes on the
    // other side shows that the digest covers exactly these.
    EXPECT_EQ(MD5("광부"),
              dv::Crypto::ToHex(dv::Crypto::Md5(dv::Crypto::AsBytes("\xea\xb4\x91\xeb\xb6\x80"))));
    EXPECT_EQ(MD5("abc").size(), 32u);
}

class CommonExtensionsSceneTest : public dv::test::EngineTest {};

// Has no behaviour of its own; it gives the shortcuts a component through which to reach the
// owning object.
class Marker : public dv::Component {};

TEST_F(CommonExtensionsSceneTest, TransformShortcutsActOnTheOwnerAndIgnoreNull) {
    auto* parent = dv::SceneObject::Create("parent");
    auto* child = dv::SceneObject::Create("child");
    auto* parentMark = parent->AddComponent<Marker>();
    auto* childMark = child->AddComponent<Marker>();
    SetParent(childMark, parentMark);
    EXPECT_EQ(child->Parent(), parent);
    SetLocalPosition(childMark, 1, 2, 3);
    EXPECT_EQ(child->LocalPosition(), dv::Vector3(1, 2, 3));
    SetActive(childMark, false);
    EXPECT_FALSE(child->ActiveSelf());
    EXPECT_EQ(GetOrAddComponent<Marker>(childMark), childMark);
    // A null parent detaches the child. The cast picks the overload that takes a scene object.
    SetParent(childMark, static_cast<dv::SceneObject*>(nullptr));
    EXPECT_EQ(child->Parent(), nullptr);

    // With a null component the shortcuts must do nothing, so for the three calls without a check,
    // getting past them is the test.
    dv::Component* none = nullptr;
    SetParent(none, parentMark);
    SetLocalPosition(none, 1, 1, 1);
    SetActive(none, true);
    EXPECT_EQ(GetOrAddComponent<Marker>(none), nullptr);
}

// A second type that the object doesn't have yet, so the adding branch is reached and not just the
// lookup.
class Other : public dv::Component {};

TEST_F(CommonExtensionsSceneTest, GetOrAddComponentAddsOnlyOnce) {
    auto* obj = dv::SceneObject::Create("obj");
    auto* mark = obj->AddComponent<Marker>();
    auto* added = GetOrAddComponent<Other>(mark);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(GetOrAddComponent<Other>(mark), added);
    EXPECT_EQ(obj->GetComponent<Other>(), added);
}

}  // namespace
}  // namespace deepvein
