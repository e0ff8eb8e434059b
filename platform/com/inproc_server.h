#pragma once
// Finds the server library registered for a class, loads it once and asks it for
// the class object.

#include "platform/com/guid.h"
#include "platform/com/hresult.h"

HRESULT GetInprocClassObject(REFCLSID clsid, REFIID iid, void** object);
