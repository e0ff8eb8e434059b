#pragma once
// The delete request that makes the Gateway discard a response once it has been seen.

#include <string>
#include <string_view>

class Routine;

// Sends "Delete_Request.xml" for the correlation identifier to the endpoint, the
// template's "Class" replaced when `messageClass` is not empty. While the Gateway
// acknowledges the request, at most `mostRepeats` times, waits the interval it asks
// for and sends the request again to the endpoint and for the identifier it names.
// Steps are those of `routine`, which reports the failures.
void SendDeleteRequests(Routine& routine, std::string correlationId, std::string endpoint,
                        std::string_view messageClass, int mostRepeats);
