#pragma once
// Script commands of a window run (perch --script FILE): frames run through the window, so they
// read its events and are drawn and shown. These commands act on the window itself:
//   click NAME | click X Y   a left click sent through the window's event queue (X Y in window
//                            points from the top-left corner); three frames
//   key escape|back|f11      a key press and release through the event queue; one frame
//   resize W H               sets the window's size in points; one frame
//   screen                   prints {"window":[w,h],"drawable":[w,h],"screen":[w,h],"renderer":...}
//   screenshot FILE          writes the window's frame as it is now as PNG
namespace platform {
class ScriptRunner;
class WindowHost;
/// Adds the window commands above to `runner` (replacing the off-screen `screenshot`).
void addWindowCommands(WindowHost& host, ScriptRunner& runner);
}  // namespace platform
