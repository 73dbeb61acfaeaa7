#pragma once
// The save and load dialogs: the twenty slots listed by name, typing a name,
// deleting a slot.

#include <string>

struct TUi_State;

struct TSave_Choice {
    int Slot = 0; // 0: cancelled
    std::string Name;
};

// The save dialog (save_dialog.png, the quill pointer): arrows or a click
// choose the slot, typing names it, Enter or a second click saves, Delete
// empties the slot after a question, Escape leaves.
TSave_Choice Save_Dialog(TUi_State& G);
// The load dialog (load_dialog.png): the QuickSave slot is chosen first;
// Enter or a second click loads, Delete empties, Escape leaves. A slot that
// holds no valid game is refused with the two lines that say so. 0: cancelled.
int Load_Dialog(TUi_State& G);
