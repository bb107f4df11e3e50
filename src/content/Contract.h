/*
 * Holds the texts and numbers the game code matches against authored content, with two small tests
 * and three path builders over them. The constants view string literals, so they last as long as
 * the program, and being inline they have one definition however many sources include them. The
 * nested namespaces keep equal words apart: "Stick" is both a tag and a resource path,
 * "TNT_Explosion" both a resource path and a sound. The tests need no allocation, while the path
 * builders return strings that the caller owns.
 */
#pragma once
// What the game's code recognises in authored content: tags, object names, name prefixes,
// resource paths, sound names, draw orders, animation parameters and child positions.
// All texts compare exactly (case and every character); prefixes test how a name begins.
#include <string>
#include <string_view>

namespace content {

/// Case-sensitive "begins with".
constexpr bool beginsWith(std::string_view name, std::string_view prefix) {
    // The length test settles names shorter than the prefix at once. With prefix "Ice", "IceUn"
    // gives true, "Ic" and "ice" give false. An empty prefix matches every name.
    return name.size() >= prefix.size() && name.substr(0, prefix.size()) == prefix;
}

namespace tags {
inline constexpr std::string_view Bird = "Bird";
inline constexpr std::string_view Candy = "Candy";
inline constexpr std::string_view End = "End";
inline constexpr std::string_view Rope = "Rope";
// The text carries an underscore that the identifier lacks, so compare with the constant rather
// than retyping its name.
inline constexpr std::string_view TNTKey = "TNT_Key";
inline constexpr std::string_view TNT = "TNT";
inline constexpr std::string_view Magnet = "Magnet";
inline constexpr std::string_view WormHole = "WormHole";
inline constexpr std::string_view RedColoredBtn = "RedColoredBtn";
inline constexpr std::string_view BlueColoredBtn = "BlueColoredBtn";
inline constexpr std::string_view GreenColoredBtn = "GreenColoredBtn";
inline constexpr std::string_view RedUnbreakable = "RedUnbreakable";
inline constexpr std::string_view BlueUnbreakable = "BlueUnbreakable";
inline constexpr std::string_view GreenUnbreakable = "GreenUnbreakable";
inline constexpr std::string_view Stick = "Stick";
inline constexpr std::string_view StableStick = "StableStick";
inline constexpr std::string_view Breakable = "Breakable";
inline constexpr std::string_view Unbreakable = "Unbreakable";

/// The twelve tags a dragged stick may not be dropped on.
inline constexpr std::string_view NoDrop[] = {Bird, Candy, TNTKey, TNT, Magnet, WormHole, RedUnbreakable,
                                              BlueUnbreakable, GreenUnbreakable, StableStick, Breakable,
                                              Unbreakable};
// Compares whole tags, not beginnings: "StableStick" is in the list and gives true, while plain
// "Stick" gives false, which leaves one stick free to be dropped on another. "Rope", "End" and the
// three coloured button tags also give false, as does an empty tag. A new tag that should block
// drops has to be added to the list as well as declared.
constexpr bool isNoDrop(std::string_view tag) {
    for (auto t : NoDrop)
        if (t == tag) return true;
    return false;
}
}  // namespace tags

namespace names {
inline constexpr std::string_view TempBird = "TempBird";
inline constexpr std::string_view BadGuy = "BadGuy";
inline constexpr std::string_view ArrowN = "ArrowN";
inline constexpr std::string_view ArrowNE = "ArrowNE";
inline constexpr std::string_view ArrowE = "ArrowE";
inline constexpr std::string_view ArrowSE = "ArrowSE";
inline constexpr std::string_view ArrowS = "ArrowS";
inline constexpr std::string_view ArrowSW = "ArrowSW";
inline constexpr std::string_view ArrowW = "ArrowW";
inline constexpr std::string_view ArrowNW = "ArrowNW";
// The text is just "Default", unlike the item constant after it, whose text is the full
// "DefaultItem".
inline constexpr std::string_view DefaultBird = "Default";
inline constexpr std::string_view DefaultItem = "DefaultItem";
/// The shop's notice label (a Notice): says why a press bought nothing.
inline constexpr std::string_view ShopNotice = "ShopNotice";
inline constexpr std::string_view RedEyedFalcon = "RedEyedFalcon";
inline constexpr std::string_view BigBeakedParrot = "BigBeakedParrot";
inline constexpr std::string_view RapHat = "RapHat";
inline constexpr std::string_view WebsiteBtn = "WebsiteBtn";
inline constexpr std::string_view YoutubeBtn = "YoutubeBtn";
inline constexpr std::string_view TwitterBtn = "TwitterBtn";
inline constexpr std::string_view InstagramBtn = "InstagramBtn";
inline constexpr std::string_view FacebookBtn = "FacebookBtn";
}  // namespace names

namespace prefixes {
inline constexpr std::string_view Ice = "Ice";
inline constexpr std::string_view Breakable = "Breakable";
// Some prefixes contain others, so the order of tests matters. A name starting with "IceUn" also
// starts with "Ice", and the longer one has to be tried first where the two are treated
// differently.
inline constexpr std::string_view IceUn = "IceUn";
inline constexpr std::string_view Axe = "Axe";
// The colour prefixes match more than blocks: "RedEyedFalcon" begins with "Red" just as
// "RedUnbreakable" does.
inline constexpr std::string_view Red = "Red";
inline constexpr std::string_view Blue = "Blue";
inline constexpr std::string_view Green = "Green";
inline constexpr std::string_view Stable = "Stable";
inline constexpr std::string_view Bump = "Bump";
inline constexpr std::string_view Vertical = "Vertical";
inline constexpr std::string_view Horizantal = "Horizantal";
inline constexpr std::string_view CrossLeft = "CrossLeft";
inline constexpr std::string_view CrossRight = "CrossRight";
inline constexpr std::string_view Circular = "Circular";
// Begins with "Horizantal" but not with "Circular", so a test for the plain circular prefix misses
// it; the vertical pair behaves the same way.
inline constexpr std::string_view HorizantalCircular = "HorizantalCircular";
inline constexpr std::string_view VerticalCircular = "VerticalCircular";
}  // namespace prefixes

namespace resources {
// The folder texts end in a slash because the builders join without adding one.
inline constexpr std::string_view Birds = "Birds/";
inline constexpr std::string_view Items = "Items/";
inline constexpr std::string_view Feathers = "Feathers/";
inline constexpr std::string_view CandyAnimation = "CandyAnimation";
inline constexpr std::string_view GiddyAnimation = "GiddyAnimation";
inline constexpr std::string_view IceAnimation = "IceAnimation";
inline constexpr std::string_view WoodAnimation = "WoodAnimation";
inline constexpr std::string_view UnbrIceAnimation = "Unbr_Ice_Animation";
inline constexpr std::string_view TNTExplosion = "TNT_Explosion";
inline constexpr std::string_view RedBtnStick = "RedBtnStick";
inline constexpr std::string_view BlueBtnStick = "BlueBtnStick";
inline constexpr std::string_view GreenBtnStick = "GreenBtnStick";
inline constexpr std::string_view Stick = "Stick";
// Both views are turned into strings before joining, and the result owns its text: "Default" gives
// "Birds/Default". An empty name gives the bare folder path.
inline std::string bird(std::string_view name) { return std::string(Birds) + std::string(name); }
inline std::string item(std::string_view name) { return std::string(Items) + std::string(name); }
inline std::string feathers(std::string_view name) { return std::string(Feathers) + std::string(name); }
}  // namespace resources

namespace sounds {
inline constexpr std::string_view ThemeSong = "ThemeSong";  // the music, entry 0
inline constexpr std::string_view CandyWhistle = "CandyWhistle";
inline constexpr std::string_view RewardVoice = "RewardVoice";
inline constexpr std::string_view TNTExplosion = "TNT_Explosion";
inline constexpr std::string_view StickVoice = "StickVoice";
inline constexpr std::string_view IceBreak = "IceBreak";
inline constexpr std::string_view WoodBreak = "WoodBreak";
inline constexpr std::string_view Click = "Click";  // menu and button presses
inline constexpr std::string_view Purchase = "Purchase";  // a purchase made in the shop
}  // namespace sounds

namespace drawOrder {
inline constexpr int Bird = 3;
// One above the bird's order, so the two never tie; birds, loose sticks and broken parts share
// order 3.
inline constexpr int Hat = 4;
inline constexpr int LooseStick = 3;
inline constexpr int BrokenPart = 3;
}  // namespace drawOrder

namespace anim {
inline constexpr std::string_view IsFly = "isFly";
inline constexpr std::string_view CandyCount = "candyCount";
/// The theme opening display hides once its layer-0 normalized time exceeds this.
inline constexpr float OpeningHideAfter = 1.5f;
}  // namespace anim

}  // namespace content
