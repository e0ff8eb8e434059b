#pragma once
// What the filing driver tells the user, word for word.

#include "platform/win/types.h"

namespace filing {

inline constexpr char kCannotInitialiseEngine[] =
    "Can't initialise Ostrel Engine.\nEnsure that a copy of Fendrake Home is installed";
inline constexpr char kCannotOpenHomeFile[] = "Unable to open Fendrake Home file.";
inline constexpr char kCannotOpenThisFile[] =
    "Unable to open this Fendrake file.\nPossibly because it has already been opened\n"
    "(Ensure that you have exited Fendrake\nbefore trying again).";
inline constexpr char kOutOfMemory[] = "Out of memory";
inline constexpr char kInvalidTaxReference[] =
    "The Tax Reference that you have entered is invalid\nPlease press F1 for more information.";
// Its help topic: "What tax reference should I use?"
inline constexpr UINT kInvalidTaxReferenceHelp = 106;
// An IRmark-only run that could not store its mark: the registry's reason follows.
inline constexpr char kCannotStoreIRMark[] = "Unable to store the IRmark of this return: ";
// ... when the mark of another return, stored earlier for the same file, could not be
// removed either.
inline constexpr char kEarlierIRMarkKept[] =
    "\nThe registry still holds the IRmark stored earlier for this file, which is not this "
    "return's.";
// A box text the component refused: its description, naming the form, the box and the
// character, follows.
inline constexpr char kCannotSendBoxText[] =
    "A box of this return holds a character that cannot be sent. Correct the box and try "
    "again.\n";
inline constexpr char kCannotCreateTemporaryData[] =
    "Unable to create temporary data to send return.\nTry reinstalling Fendrake Lomux.";

}  // namespace filing
