#pragma once

namespace velloran {

// Sends what is typed into the field that has the focus, as leaving it would, and leaves the
// focus where it was: a command that reads the project (Save, Run) takes the typing with it
// rather than saving without it and then showing the field's old value over it.
void SendFocusedField();

} // namespace velloran
