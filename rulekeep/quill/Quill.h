// The game controller: runs one duel between two players and owns everything
// of it. A dynamic singleton made on first use and destroyed by ShutDown at
// the end of a duel. For now it holds the host's callback handlers, which the
// rules ask anew for every report; without a registered handler they get a
// default one whose operations do nothing. Used on the host's calling thread.
#pragma once

#include "vimble/pattern/DynamicSingleton.h"

class QuillCallbackHandler;
class QuillServerCallbackHandler;

class Quill
{
    VIMBLE_DECLARE_DYNAMIC_SINGLETON(Quill);

public:
    Quill();
    ~Quill();
    Quill(const Quill&) = delete;
    Quill& operator=(const Quill&) = delete;

    // The controller when it exists; never makes one.
    static Quill* GetExisting();
    // Destroys the controller, when there is one; its registrations end with it.
    static void ShutDown();

    // The library's handlers, whose operations do nothing (DrawCardEnabled
    // answers true); they live until the process ends.
    static QuillCallbackHandler* GetDefaultCallbackHandler();
    static QuillServerCallbackHandler* GetDefaultServerCallbackHandler();

    // The registered handler, or the library's default one; never null.
    QuillCallbackHandler* GetCallbackHandler() const;
    QuillServerCallbackHandler* GetServerCallbackHandler() const;
    bool HasCallbackHandler() const { return m_pCallbackHandler != nullptr; }
    // Null withdraws the handler.
    void SetCallbackHandler(QuillCallbackHandler* handler) { m_pCallbackHandler = handler; }
    void SetServerCallbackHandler(QuillServerCallbackHandler* handler) { m_pServerCallbackHandler = handler; }
    // True while a server handler is registered.
    bool IsServerSide() const { return m_pServerCallbackHandler != nullptr; }

private:
    QuillCallbackHandler* m_pCallbackHandler;
    QuillServerCallbackHandler* m_pServerCallbackHandler;
};
