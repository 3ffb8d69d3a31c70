// A small window into the running game for the browser test (tests/web/): the page's JavaScript asks where a
// node is on the screen and what the player holds, then taps there with real touch events. It reads only;
// it never drives the game. Both functions return JSON in a buffer valid until the next call.
//
//   dread_debug_node("hall_matches") -> {"found":true,"shown":true,"x":195.5,"y":402.0}
//       the node's centre in CSS pixels of the canvas (origin top left), found as the test harness finds
//       nodes (a dotted path of names, each searched below the previous one).
//   dread_debug_state() -> {"running":true,"room":"zero","bar":["matches"],"frame":[390,844],
//                           "fingersDown":3,"mouseDown":0}
//       whether the game runs, the room shown ("" outside rooms), the tools whose pictures the inventory
//       bar shows (in its order), the view's frame in CSS pixels, and how many finger presses and mouse
//       presses the page has received (a touch that also arrived as a mouse press would count twice).
#pragma once

extern "C" {
const char* dread_debug_node(const char* dottedPath);
const char* dread_debug_state();
}

namespace dread::web {

// Counted by the page's event loop for dread_debug_state().
struct InputCounts {
    long fingersDown = 0;
    long mouseDown = 0;
};
InputCounts& inputCounts();

}  // namespace dread::web
