/*
 * Checks how a picture description is read from JSON, refused when bad, and hashed. Text goes
 * through json::parse into PictureDesc::fromJson, which returns the description and reports
 * trouble through the error string passed in. Accepted descriptions are compared field by field
 * and by the pixel rectangle and world size derived from them. Refused ones must give a message
 * with the expected wording and come back equal to a default PictureDesc. The hash is checked on
 * copies that differ in one field.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/render/Picture.h"

using namespace platform;
using nlohmann::json;

// One error string serves the whole test, so it is checked after a parse and before that picture's
// fields are compared. ASSERT stops the test there, because comparing the fields of a refused
// picture would just add noise.
TEST(PictureFromJson, ReadsEveryKindWithItsKeys) {
    std::string error;
    PictureDesc r = PictureDesc::fromJson(json::parse(R"({"shape": "roundrect", "size": [120, 40], "corner": 8,
        "fill": "#ff000080", "outline": "#00FF00", "outlineWidth": 2, "pixelsPerUnit": 50, "pivot": [0, 1]})"),
                                          error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(r.kind, PictureKind::RoundRect);
    EXPECT_EQ(r.size, Vec2(120, 40));
    EXPECT_EQ(r.cornerRadius, 8);
    // The last two hex digits are alpha: 80 is 128. The outline has six digits, so its alpha
    // becomes 255, and its capital letters are accepted too.
    EXPECT_EQ(r.fill, (Colour{255, 0, 0, 128}));
    EXPECT_EQ(r.outline, (Colour{0, 255, 0, 255}));
    EXPECT_EQ(r.outlineWidth, 2);
    EXPECT_EQ(r.pixelsPerUnit, 50);
    EXPECT_EQ(r.pivot, Vec2(0, 1));
    // The rectangle starts at 0, 0 whatever the pivot is, and the outline of 2 does not enlarge
    // it.
    EXPECT_EQ(r.pixelRect(), (Rect{0, 0, 120, 40}));
    // Pixels divided by pixelsPerUnit: 120 / 50 = 2.4 and 40 / 50 = 0.8.
    EXPECT_EQ(r.worldSize(), Vec2(2.4f, 0.8f));

    PictureDesc c = PictureDesc::fromJson(json::parse(R"({"shape": "circle", "radius": 12.5})"), error);
    ASSERT_EQ(error, "");
    // The diameter gives the extent, 2 x 12.5 = 25. The text sets neither pivot nor pixelsPerUnit,
    // so the next two checks pin their defaults.
    EXPECT_EQ(c.pixelRect(), (Rect{0, 0, 25, 25}));
    EXPECT_EQ(c.pivot, Vec2(0.5f, 0.5f));
    EXPECT_EQ(c.pixelsPerUnit, 100);

    PictureDesc p = PictureDesc::fromJson(json::parse(R"({"shape": "polygon", "points": [[-10, 0], [30, 0], [0, 25.5]]})"),
                                          error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(p.points.size(), 3u);
    // x runs from -10 to 30, which is 40 wide, and y from 0 to 25.5, which rounds up to 26. The
    // rectangle still starts at 0, 0 although a corner lies at -10.
    EXPECT_EQ(p.pixelRect(), (Rect{0, 0, 40, 26}));  // extent rounded up

    PictureDesc i = PictureDesc::fromJson(json::parse(R"({"image": "birds/red.png", "rect": [4, 8, 32, 16]})"), error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(i.kind, PictureKind::Image);
    EXPECT_EQ(i.imagePath, "birds/red.png");
    EXPECT_EQ(i.pixelRect(), (Rect{4, 8, 32, 16}));
    // Without a "rect" the description has no size of its own, so the rectangle stays the default
    // one.
    EXPECT_EQ(PictureDesc::fromJson(json::parse(R"({"image": "a.png"})"), error).pixelRect(), Rect{});
}

TEST(PictureFromJson, NamesTheBadKeyAndWhatWasExpected) {
    // Both fragments are looked for in the same message, so a case can pin the key at fault as
    // well as the wording of what was expected.
    struct Case {
        const char* text;
        const char* mustContain[2];
    };
    // The texts are valid JSON, so a refusal comes from fromJson and not from the parser. In the
    // first "edges cross" case the edges (0,0)-(2,2) and (2,0)-(0,2) meet at (1,1). In the second
    // the corner (2,0) merely touches the edge (0,0)-(4,0), which counts as crossing as well. The
    // last polygon has its three corners on one line and is refused for having no area.
    const Case cases[] = {
        {R"([1, 2])", {"expected a picture object", "[1,2]"}},
        {R"({})", {"\"image\" or \"shape\" is missing", ""}},
        {R"({"image": "a.png", "shape": "circle"})", {"both given", ""}},
        {R"({"image": "a.jpg"})", {"key \"image\"", ".png file name"}},
        {R"({"image": "../secret.png"})", {"key \"image\"", "below the images/ folder"}},
        {R"({"image": 7})", {"key \"image\"", "got 7"}},
        {R"({"image": "a.png", "rect": [0, 0, 0, 5]})", {"key \"rect\"", "sizes above 0"}},
        {R"({"image": "a.png", "radius": 3})", {"key \"radius\" is not read for an image picture", ""}},
        {R"({"shape": "star"})", {"key \"shape\"", "\"roundrect\", \"circle\" or \"polygon\""}},
        {R"({"shape": "roundrect"})", {"key \"size\"", "missing"}},
        {R"({"shape": "roundrect", "size": [10]})", {"key \"size\"", "[width, height]"}},
        {R"({"shape": "roundrect", "size": [10, -1]})", {"key \"size\"", "above 0"}},
        {R"({"shape": "roundrect", "size": [10, 100000]})", {"key \"size\"", "at most 8192"}},
        {R"({"shape": "roundrect", "size": [10, 10], "corner": -2})", {"key \"corner\"", "at least 0"}},
        {R"({"shape": "roundrect", "size": [10, 10], "radius": 2})", {"\"radius\" is not read for a roundrect", "corner"}},
        {R"({"shape": "circle"})", {"key \"radius\"", "missing"}},
        {R"({"shape": "circle", "radius": 0})", {"key \"radius\"", "above 0"}},
        {R"({"shape": "circle", "radius": 5, "fill": "red"})", {"key \"fill\"", "\"#rrggbb\" or \"#rrggbbaa\", got \"red\""}},
        {R"({"shape": "circle", "radius": 5, "outline": "#12345"})", {"key \"outline\"", "#rrggbb"}},
        {R"({"shape": "circle", "radius": 5, "outlineWidth": "2"})", {"key \"outlineWidth\"", "at least 0"}},
        {R"({"shape": "circle", "radius": 5, "pixelsPerUnit": 0})", {"key \"pixelsPerUnit\"", "above 0"}},
        {R"({"shape": "circle", "radius": 5, "pivot": [0.5]})", {"key \"pivot\"", "[x, y]"}},
        {R"({"shape": "polygon"})", {"key \"points\"", "missing"}},
        {R"({"shape": "polygon", "points": [[0, 0], [1, 1]]})", {"key \"points\"", "at least 3 corners"}},
        {R"({"shape": "polygon", "points": [[0, 0], [1, "a"], [0, 1]]})", {"key \"points\"", "pair of numbers"}},
        {R"({"shape": "polygon", "points": [[0, 0], [2, 2], [2, 0], [0, 2]]})", {"key \"points\"", "edges cross"}},
        {R"({"shape": "polygon", "points": [[0, 0], [4, 0], [4, 4], [2, 0.0], [0, 4]]})", {"key \"points\"", "edges cross"}},
        {R"({"shape": "polygon", "points": [[0, 0], [1, 1], [2, 2]]})", {"key \"points\"", "no area"}},
    };
    for (const Case& c : cases) {
        // A fresh string per case keeps one case's message from satisfying the next.
        std::string error;
        PictureDesc p = PictureDesc::fromJson(json::parse(c.text), error);
        EXPECT_NE(error, "") << c.text;
        for (const char* part : c.mustContain) EXPECT_NE(error.find(part), std::string::npos) << c.text << " -> " << error;
        // Fields read before the bad key was met must not survive in the result.
        EXPECT_EQ(p, PictureDesc()) << "a refused picture is the default one: " << c.text;
    }
}

// The first polygon runs counter-clockwise with y up and the third is the same rectangle
// clockwise. The second is concave: its corner (1, 0.2) comes close to the bottom edge without
// touching it. The fourth has a corner at (2, 0) in the middle of a straight side, which is fine
// as long as the whole shape has area.
TEST(PictureFromJson, PolygonsOfEitherWindingConvexOrNotAreAccepted) {
    for (const char* text : {R"({"shape": "polygon", "points": [[0, 0], [4, 0], [4, 3], [0, 3]]})",
                             R"({"shape": "polygon", "points": [[0, 0], [2, 0], [1, 0.2], [2, 2], [0, 2]]})",
                             R"({"shape": "polygon", "points": [[0, 3], [4, 3], [4, 0], [0, 0]]})",
                             R"({"shape": "polygon", "points": [[0, 0], [2, 0], [4, 0], [4, 3]]})"}) {
        std::string error;
        PictureDesc::fromJson(json::parse(text), error);
        EXPECT_EQ(error, "") << text;
    }
}

// b is set back to a before a new field is changed, so a differing hash can be put down to that
// single field.
TEST(PictureHash, FollowsEveryVisibleField) {
    PictureDesc a = PictureDesc::circle(10, Colour{1, 2, 3, 255});
    PictureDesc b = a;
    EXPECT_EQ(hashPicture(a), hashPicture(b));
    b.outlineWidth = 1;
    EXPECT_NE(hashPicture(a), hashPicture(b));
    b = a;
    // One step of alpha, 255 to 254, has to be enough to change the hash.
    b.fill.a = 254;
    EXPECT_NE(hashPicture(a), hashPicture(b));
    b = a;
    b.pivot.x = 0.25f;
    EXPECT_NE(hashPicture(a), hashPicture(b));
}
