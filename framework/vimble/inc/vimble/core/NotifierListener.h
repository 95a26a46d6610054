// An object that listens to events of a BaseNotifier: registered as a sink, it
// is called with the event number and the event's argument, and answers bits
// that the notifier ORs with the answers of the other sinks. Called on the
// thread that raises the event.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
template <typename Arg> class NotifierListener
{
public:
    virtual U32 OnNotify(S32 event, Arg argument) = 0;

protected:
    NotifierListener() = default;
    NotifierListener(const NotifierListener&) = default;
    NotifierListener& operator=(const NotifierListener&) = default;
    ~NotifierListener() = default;
};
} // namespace Vimble
