#pragma once
// The click of the user interface: every control that acts (a press let go over it, a key, a
// script's press) plays the sound table's "Click". A name the table lacks plays nothing.
namespace presentation {
/// Has every control that acts from now on play the click of the kept sound table.
void clickOnEveryPress();
}  // namespace presentation
