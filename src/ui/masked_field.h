#pragma once

class QLineEdit;

// A field with an input mask shows its unfilled places as blanks, and the toolkit lets a click put
// the caret among them, so that what is typed next lands after a gap (or nowhere, right of the
// last place). Every masked field the user types into follows one rule instead: taking the focus
// puts the caret right after the last character typed, and neither a click nor the End key puts it
// beyond that. A click on a typed character still puts the caret there, to correct it; a typed
// blank or an arrow key still moves one place, as the user means it.
void KeepCaretInTypedText(QLineEdit* field);

// Where the typed text of a field ends: after its last filled place (literals of the mask and
// blanks do not count). For a field without a mask, the length of its text.
int TypedTextEnd(const QLineEdit& field);
