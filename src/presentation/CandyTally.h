#pragma once
// The top bar's tally of the level's candies: three candy outlines, each filled in as the bird
// collects a candy (the level's stars so far). Child i of its object is the i-th place; its
// last child is the filled candy, shown once more than i candies (counting from 0) are collected.
#include "platform/scene/Component.h"

namespace presentation {

class CandyTally : public platform::Component {
public:
    void onFrame() override;
    /// The candies shown as collected now.
    int shown() const { return shown_; }

private:
    int shown_ = -1;
};

}  // namespace presentation
