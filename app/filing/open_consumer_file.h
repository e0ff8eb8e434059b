#pragma once
// "Open a Fendrake file": the filing road on a return file the user picks.

class CBrelConverterView;

namespace filing {

// Asks for a ".qvz" file, starting in the user's documents folder, and files the
// chosen return online. Nothing happens when the user cancels.
void OpenConsumerFile(CBrelConverterView& view);

}  // namespace filing
