// A provider that lacks MAPILogon.
#include "platform/mapi/mapi.h"

extern "C" {

ULONG MAPISendMail(LHANDLE, ULONG_PTR, lpMapiMessage, FLAGS, ULONG) { return SUCCESS_SUCCESS; }
ULONG MAPILogoff(LHANDLE, ULONG_PTR, FLAGS, ULONG) { return SUCCESS_SUCCESS; }

}
