#include "platform/ui/Pager.h"

#include "platform/scene/Scene.h"

namespace platform {

void Pager::next() { show(page + 1); }
void Pager::previous() { show(page - 1); }

void Pager::show(int index) {
    SceneObject* c = content.get();
    if (!c || c->childCount() == 0) return;
    int n = int(c->childCount());
    page = index < 0 ? 0 : (index >= n ? n - 1 : index);
    for (int i = 0; i < n; ++i)
        if (SceneObject* p = c->child(size_t(i))) p->setActive(i == page);
    if (Button* b = previousButton.get(); b && b->interactable != (page > 0)) b->interactable = page > 0;
    if (Button* b = nextButton.get(); b && b->interactable != (page < n - 1)) b->interactable = page < n - 1;
    if (Text* t = titleText.get()) {
        SceneObject* shown = c->child(size_t(page));
        t->text = size_t(page) < titles.size() ? titles[size_t(page)] : (shown ? shown->name() : std::string());
    }
}

}  // namespace platform
