#include "shell/lock_keys.h"

#include <QGuiApplication>

#if defined(TOSK_HAVE_X11) && QT_CONFIG(xcb)
#include <X11/XKBlib.h>  // last: its macros (None, Bool, Status) clash with Qt's names
#define TOSK_LOCK_KEYS_X11 1
#endif

namespace tosk {

std::optional<LockKeys> ReadLockKeys() {
#ifdef TOSK_LOCK_KEYS_X11
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return std::nullopt;
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  Display* display = x11 ? x11->display() : nullptr;
  if (!display) return std::nullopt;
  // By the indicators' names: their numbers differ between keyboard maps.
  auto lit = [display](const char* name) {
    const Atom atom = XInternAtom(display, name, True);
    int index = 0, on = 0, real = 0;
    return atom != 0 && XkbGetNamedIndicator(display, atom, &index, &on, nullptr, &real) && on;
  };
  LockKeys keys;
  keys.caps = lit("Caps Lock");
  keys.num = lit("Num Lock");
  keys.scroll = lit("Scroll Lock");
  return keys;
#else
  return std::nullopt;
#endif
}

}  // namespace tosk
