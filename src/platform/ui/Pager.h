#pragma once
// Pages through the children of one object: exactly one child is active at a time, the others
// are hidden; `next` and `previous` move along (bound to controls), and a label shows the
// title of the page on screen. A swipe across the screen while the pager is shown pages too, as
// a phone's player expects: a press and release at least an eighth of the screen's width apart,
// mostly sideways (right to left is the next page).
#include <string>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/Text.h"

namespace platform {

class Pager : public Component {
public:
    ObjectRef content;            // its children are the pages
    Ref<Text> titleText;          // shows titles[page] (or the page's name)
    std::vector<std::string> titles;
    int page = 0;

    void next();
    void previous();
    /// Shows page `index` (clamped to the pages there are).
    void show(int index);
    void onCreate() override { show(page); }
    void onFrame() override;

private:
    bool held_ = false;  // the pointer was down at the last frame
    Vec2 from_{};        // where it was pressed (screen pixels)
};

}  // namespace platform
