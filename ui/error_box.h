#pragma once

#include <QString>
#include <exception>
#include <functional>

namespace velloran {

// The box's title: the executable's name up to its first full stop, every
// character after the first in lower case.
QString ApplicationTitle(const QString& executableFileName);

// The message as the box shows it: a full stop is added after a character
// whose code is above the full stop's, so "File not found" ends in one and
// "Failed!" does not.
QString ErrorBoxText(const QString& message);

using ErrorReporter = std::function<void(const QString& title, const QString& text)>;

// Tests replace the modal box, which would block them; an empty reporter
// restores the box.
void SetErrorReporter(ErrorReporter reporter);

// Shows the error box for any failure of the callable and returns normally:
// an error never ends the program or unwinds into the event loop.
void ShowingErrors(const std::function<void()>& work);

} // namespace velloran
