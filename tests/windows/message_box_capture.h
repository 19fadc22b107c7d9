// Real message boxes, seen and closed without a person: a CBT hook on the
// calling thread notices each dialog box as it is activated, records what a
// user would see of it, and presses OK.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace gyrocap::testing {

struct CapturedBox {
  std::string caption;
  std::string text;
  HWND owner;
  // The style as far as the box shows it: MB_ICONERROR when its icon is the
  // system's error icon, MB_OK when OK is its only visible button.
  UINT observedStyle;
  std::vector<int> visibleButtons;  // control ids
};

// Observed style bits that cannot be told apart by looking.
inline constexpr UINT kUnknownIcon = 0x80000000u;
inline constexpr UINT kUnknownButtons = 0x40000000u;

class MessageBoxCapture {
 public:
  MessageBoxCapture();
  ~MessageBoxCapture();
  MessageBoxCapture(const MessageBoxCapture&) = delete;
  MessageBoxCapture& operator=(const MessageBoxCapture&) = delete;

  // The boxes shown since the last call, oldest first.
  std::vector<CapturedBox> Take();

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
  void Record(HWND dialog);

  HHOOK hook_ = nullptr;
  std::vector<CapturedBox> boxes_;
  std::vector<HWND> seen_;  // a box may be activated more than once
};

}  // namespace gyrocap::testing
