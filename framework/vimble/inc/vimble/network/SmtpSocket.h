// Sends plain-text mail through an SMTP server over one TCP connection, made
// when the sender is built; each mail is one dialogue (HELO, MAIL FROM, RCPT
// TO, DATA, the text) that checks the server's reply code after every step.
// Texts that would break a command or a header line (CR or LF in an address,
// alias or subject) are refused before anything is sent. One thread at a time.
#pragma once

#include "vimble/network/TcpSocket.h"
#include "vimble/string/VimbleBasicString.h"

namespace Vimble
{
class SmtpSocket
{
public:
    static constexpr U16 SmtpPort = 25;
    static constexpr U32 TimeoutSeconds = 200;
    // A reply keeps at most ReplySize - 1 characters.
    static constexpr U32 ReplySize = 256;
    // Bytes of one reply read at most, its later lines dropped, before the
    // exchange fails.
    static constexpr U32 MaxReplyBytes = 65536;

    // Results of SendMail and SendMailToList.
    enum Result : S32
    {
        MAIL_SENT = 0,
        HELO_REFUSED = 1, // also: not connected (SendMailToList)
        SENDER_REFUSED = 2,
        RECIPIENT_REFUSED = 3,
        DATA_REFUSED = 4, // DATA, or the mail's text
    };

    // Connects to the server and reads its greeting.
    explicit SmtpSocket(const char* pServerName, U16 port = SmtpPort);
    // Closes the connection without QUIT.
    ~SmtpSocket();
    SmtpSocket(const SmtpSocket&) = delete;
    SmtpSocket& operator=(const SmtpSocket&) = delete;

    // The address after "MAIL FROM:" and the one of the "From: " line (the
    // return address when null).
    void SetReturnAddress(const char* pReturnAddress, const char* pFromAddress = nullptr);
    // One mail to one recipient; a Result.
    S32 SendMail(const char* pRecipient, const char* pSubject, const char* pMessage, const char* pRecipientAlias);
    // One mail per recipient of a list separated by ',' or ';', each to its
    // own address when there is no alias; stops at the first failure.
    S32 SendMailToList(const char* pRecipients, const char* pSubject, const char* pMessage,
                       const char* pRecipientAlias = nullptr);
    // Sends text (nothing when empty) and reads the reply: its code, -1 when
    // sending failed, 0 when no complete reply came.
    S32 SendCommand(const VimbleStringA& text);

    bool IsConnected() const { return m_ConnectionStatus; }
    TcpSocket& GetSocket() { return m_Socket; }

private:
    TcpSocket m_Socket;
    VimbleStringA m_ReturnAddress;
    VimbleStringA m_FromAddress;
    bool m_ConnectionStatus;
};
} // namespace Vimble
