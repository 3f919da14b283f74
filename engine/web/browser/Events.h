#pragma once

#include "engine/web/BrowserMessage.h"

using GtkWidget = struct _GtkWidget;

/// Makes up the events that a window would get if it were on the screen.
namespace Praxim::Events {

/// Lets the widget believe that its window has the keyboard.
void Focus(GtkWidget* widget);

void Pointer(GtkWidget* widget, const BrowserMessage& message, bool buttonWasDown);

/// A press and a release.
void Key(GtkWidget* widget, unsigned symbol, bool shift = false, bool control = false);

}  // namespace Praxim::Events
