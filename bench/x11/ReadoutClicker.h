// ReadoutClicker: clicks the calculator's buttons with XTEST and times each
// click until the readout is repainted (the first Damage rectangle that
// overlaps the readout). Places come from the calculator's layout in twips,
// scaled by the window's actual width against its 96-dpi width (427 px), so
// the clicks land where the window really put its controls.
#pragma once

#include <xcb/xcb.h>

#include <chrono>

#include "bench/x11/XSession.h"

namespace bench {

struct TwipsRect {
  int left, top, width, height;
};

// Button places of the layout, in twips from the client area's corner.
inline constexpr TwipsRect kDigitOne{120, 1800, 480, 480};
inline constexpr TwipsRect kDigitTwo{720, 1800, 480, 480};
inline constexpr TwipsRect kDigitThree{1320, 1800, 480, 480};
inline constexpr TwipsRect kCancel{2040, 600, 480, 480};
inline constexpr TwipsRect kReadout{120, 105, 3000, 375};

class ReadoutClicker {
 public:
  ReadoutClicker(XSession& session, xcb_window_t window, int windowWidth);

  // One unmeasured click; returns once the program is idle again.
  void Click(const TwipsRect& button);

  // Milliseconds from the button release to the readout's repaint; NaN if
  // no repaint came within the timeout.
  double TimedClick(const TwipsRect& button);

  // Sends count clicks without waiting for any of them.
  void SendClicks(const TwipsRect& button, long count);

  // Returns once the program has handled every event sent so far and has
  // stopped drawing: two _NET_WM_PING round trips (the second is answered
  // only in the event loop's next pass, after the input queued with the
  // first has been delivered) and then a quiet spell without Damage.
  void WaitUntilIdle(std::chrono::milliseconds quiet);

 private:
  struct PixelPoint {
    int x, y;
  };
  PixelPoint CentreOnRoot(const TwipsRect& button) const;
  bool OverlapsReadout(const xcb_rectangle_t& area) const;
  void MoveTo(const TwipsRect& button);
  void Button(bool press);
  void Ping();
  // Waits for Damage; returns when nothing more came for quiet.
  void WaitForQuiet(std::chrono::milliseconds quiet,
                    std::chrono::milliseconds limit);

  XSession& session_;
  xcb_window_t window_;
  double pixelsPerTwip_;
  int originX_ = 0;
  int originY_ = 0;
  xcb_atom_t protocols_;
  xcb_atom_t ping_;
  std::uint32_t pingSerial_ = 0;
  const TwipsRect* pointerOn_ = nullptr;
};

}  // namespace bench
