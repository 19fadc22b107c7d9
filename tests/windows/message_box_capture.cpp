#include "message_box_capture.h"

#include <algorithm>
#include <utility>

namespace gyrocap::testing {
namespace {

thread_local MessageBoxCapture* activeCapture = nullptr;

constexpr int kMessageBoxTextId = 0xFFFF;

std::string WindowText(HWND window) {
  char text[1024] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

std::string ClassName(HWND window) {
  char name[64] = "";
  GetClassNameA(window, name, sizeof name);
  return name;
}

struct Children {
  HICON icon = nullptr;  // of the visible icon control, if any
  std::vector<int> visibleButtons;
};

BOOL CALLBACK VisitChild(HWND child, LPARAM context) {
  auto& children = *reinterpret_cast<Children*>(context);
  const LONG style = GetWindowLongA(child, GWL_STYLE);
  const std::string name = ClassName(child);
  if (name == "Static" && (style & SS_TYPEMASK) == SS_ICON && (style & WS_VISIBLE) != 0) {
    children.icon = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
  } else if (name == "Button" && (style & WS_VISIBLE) != 0) {
    children.visibleButtons.push_back(GetDlgCtrlID(child));
  }
  return TRUE;
}

}  // namespace

MessageBoxCapture::MessageBoxCapture() {
  activeCapture = this;
  hook_ = SetWindowsHookExA(WH_CBT, &MessageBoxCapture::Hook, nullptr, GetCurrentThreadId());
}

MessageBoxCapture::~MessageBoxCapture() {
  if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
  activeCapture = nullptr;
}

std::vector<CapturedBox> MessageBoxCapture::Take() {
  seen_.clear();
  return std::exchange(boxes_, {});
}

LRESULT CALLBACK MessageBoxCapture::Hook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE && activeCapture != nullptr) {
    const auto window = reinterpret_cast<HWND>(wParam);
    if (ClassName(window) == "#32770") activeCapture->Record(window);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void MessageBoxCapture::Record(HWND dialog) {
  if (std::find(seen_.begin(), seen_.end(), dialog) != seen_.end()) return;
  seen_.push_back(dialog);

  Children children;
  EnumChildWindows(dialog, &VisitChild, reinterpret_cast<LPARAM>(&children));
  std::sort(children.visibleButtons.begin(), children.visibleButtons.end());

  UINT style = MB_OK;
  if (children.icon == LoadIconA(nullptr, IDI_HAND)) {
    style |= MB_ICONERROR;
  } else if (children.icon != nullptr) {
    style |= kUnknownIcon;
  }
  if (children.visibleButtons != std::vector<int>{IDOK}) style |= kUnknownButtons;

  boxes_.push_back({WindowText(dialog), WindowText(GetDlgItem(dialog, kMessageBoxTextId)),
                    GetWindow(dialog, GW_OWNER), style, children.visibleButtons});
  // The box's own loop takes this up once it waits for input: OK is pressed.
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

}  // namespace gyrocap::testing
