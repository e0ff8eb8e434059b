#pragma once
// How boxes show a value the user has changed: a tick box's edited value is drawn red
// on screen, and one holding only "*" shows the star, while this switch is on.

// Off when the library starts.
void ShowEditedTicksInRed(bool show);
