#include "vimble/network/SmtpSocket.h"

#include "vimble/core/Assert.h"
#include "vimble/core/Console.h"

#include <algorithm>
#include <cstring>

namespace Vimble
{
namespace
{
constexpr U32 MailChannel = Channel::MailExchange;

// Whether text would end a command or a header line early.
bool HasLineBreak(const char* pText)
{
    return std::strpbrk(pText, "\r\n") != nullptr;
}

// The message with one more period in front of every line that begins with
// one. A line begins at the start and after LF, or after CR without LF.
VimbleStringA StuffPeriods(const char* pMessage)
{
    VimbleStringA stuffed;
    const char* pRun = pMessage;
    for (const char* pCharacter = pMessage; *pCharacter != '\0'; ++pCharacter)
    {
        const bool lineStart = pCharacter == pMessage || pCharacter[-1] == '\n' ||
                               (pCharacter[-1] == '\r' && *pCharacter != '\n');
        if (lineStart && *pCharacter == '.')
        {
            stuffed += VimbleStringA(pRun, static_cast<U32>(pCharacter - pRun));
            stuffed += ".";
            pRun = pCharacter;
        }
    }
    stuffed += pRun;
    return stuffed;
}

// One server reply as it arrives: its first characters (the rest is dropped)
// and whether its last line ended. A line "250-..." announces another one.
class Reply
{
public:
    // Takes received bytes; true once the reply is complete.
    bool Take(const char* pBytes, U32 count)
    {
        for (U32 i = 0; i < count; ++i)
        {
            const char character = pBytes[i];
            if (m_Length < SmtpSocket::ReplySize - 1)
                m_Text[m_Length++] = character;
            ++m_Total;
            if (m_LineLength < sizeof m_LineStart)
                m_LineStart[m_LineLength] = character;
            ++m_LineLength;
            if (character == '\n' && m_Previous == '\r')
            {
                if (m_LineLength < 6 || m_LineStart[3] != '-')
                    return true;
                m_LineLength = 0;
            }
            m_Previous = character;
        }
        return false;
    }

    U32 GetTotal() const { return m_Total; }
    const char* GetText() const { return m_Text; }

    // The number at the start, blanks skipped; 0 without one.
    S32 GetCode() const
    {
        const char* pCharacter = m_Text;
        while (*pCharacter == ' ' || *pCharacter == '\t')
            ++pCharacter;
        S32 code = 0;
        for (U32 digits = 0; digits < 9 && *pCharacter >= '0' && *pCharacter <= '9'; ++digits, ++pCharacter)
            code = code * 10 + (*pCharacter - '0');
        return code;
    }

private:
    char m_Text[SmtpSocket::ReplySize] = {};
    U32 m_Length = 0;
    U32 m_Total = 0;
    char m_LineStart[4] = {};
    U32 m_LineLength = 0;
    char m_Previous = '\0';
};
} // namespace

SmtpSocket::SmtpSocket(const char* pServerName, U16 port)
{
    m_ConnectionStatus = VerifyCondition(pServerName != nullptr, "pServerName") && m_Socket.Connect(pServerName, port);
    m_Socket.SetTimeout(TimeoutSeconds);
    // The greeting; its code does not matter.
    if (m_ConnectionStatus)
        SendCommand(VimbleStringA());
}

SmtpSocket::~SmtpSocket()
{
    m_Socket.Close();
}

void SmtpSocket::SetReturnAddress(const char* pReturnAddress, const char* pFromAddress)
{
    if (!VerifyCondition(pReturnAddress != nullptr, "pReturnAddress"))
        return;
    m_ReturnAddress = pReturnAddress;
    m_FromAddress = pFromAddress ? pFromAddress : pReturnAddress;
}

S32 SmtpSocket::SendCommand(const VimbleStringA& text)
{
    const bool tracing = Trace::IsChannelEnabled(MailChannel);
    if (tracing)
        ConsolePrint(MailChannel, "-----------------------------------------------------------");
    if (!text.IsEmpty())
    {
        if (tracing)
        {
            ConsolePrint(MailChannel, "Sending...");
            ConsolePrint(MailChannel, text.CZar());
            ConsolePrint(MailChannel, "----");
        }
        const char* pData = text.CZar();
        U32 left = text.Length();
        while (left > 0)
        {
            const S32 sent = m_Socket.Send(pData, static_cast<S32>(std::min<U32>(left, 0x7FFFFFFF)));
            if (sent <= 0)
                return -1;
            pData += sent;
            left -= static_cast<U32>(sent);
        }
    }

    // A server that fails, hangs up or talks without end gives no reply.
    Reply reply;
    char chunk[ReplySize];
    for (;;)
    {
        const S32 received = m_Socket.Receive(chunk, sizeof chunk);
        if (received <= 0)
            return 0;
        if (reply.Take(chunk, static_cast<U32>(received)))
            break;
        if (reply.GetTotal() >= MaxReplyBytes)
            return 0;
    }
    if (tracing)
    {
        ConsolePrint(MailChannel, "Receiving...");
        ConsolePrint(MailChannel, reply.GetText());
    }
    return reply.GetCode();
}

S32 SmtpSocket::SendMail(const char* pRecipient, const char* pSubject, const char* pMessage,
                         const char* pRecipientAlias)
{
    VerifyCondition(pRecipient != nullptr, "pRecipient");
    VerifyCondition(pSubject != nullptr, "pSubject");
    VerifyCondition(pMessage != nullptr, "pMessage");
    VerifyCondition(pRecipientAlias != nullptr, "pRecipientAlias");
    VerifyCondition(m_ConnectionStatus, "m_ConnectionStatus");

    // What would end a command or a header line early is refused before the
    // dialogue, with the code of the step that would carry it.
    if (HasLineBreak(m_ReturnAddress.CZar()))
        return SENDER_REFUSED;
    if (!pRecipient || HasLineBreak(pRecipient))
        return RECIPIENT_REFUSED;
    if (!pSubject || !pMessage || !pRecipientAlias || HasLineBreak(pSubject) || HasLineBreak(pRecipientAlias) ||
        HasLineBreak(m_FromAddress.CZar()))
        return DATA_REFUSED;

    if (SendCommand(VimbleStringA("HELO VimbleSmtpSocket\r\n")) != 250)
        return HELO_REFUSED;
    if (SendCommand(VimbleStringA("MAIL FROM:") + m_ReturnAddress + "\r\n") != 250)
        return SENDER_REFUSED;
    if (SendCommand(VimbleStringA("RCPT TO:") + pRecipient + "\r\n") != 250)
        return RECIPIENT_REFUSED;
    if (SendCommand(VimbleStringA("DATA\r\n")) != 354)
        return DATA_REFUSED;
    VimbleStringA text("To: ");
    text += pRecipientAlias;
    text += "\r\nFrom: ";
    text += m_FromAddress;
    text += "\r\nSubject: ";
    text += pSubject;
    text += "\r\n\r\n";
    text += StuffPeriods(pMessage);
    text += "\r\n\r\n.\r\n";
    return SendCommand(text) == 250 ? MAIL_SENT : DATA_REFUSED;
}

S32 SmtpSocket::SendMailToList(const char* pRecipients, const char* pSubject, const char* pMessage,
                               const char* pRecipientAlias)
{
    VerifyCondition(pRecipients != nullptr, "pRecipient");
    VerifyCondition(pSubject != nullptr, "pSubject");
    VerifyCondition(pMessage != nullptr, "pMessage");
    if (!m_ConnectionStatus)
        return HELO_REFUSED;
    S32 result = MAIL_SENT;
    for (const char* pStart = pRecipients ? pRecipients : ""; *pStart != '\0';)
    {
        const char* const pEnd = pStart + std::strcspn(pStart, ",;");
        if (pEnd > pStart)
        {
            const VimbleStringA recipient(pStart, static_cast<U32>(pEnd - pStart));
            result = SendMail(recipient.CZar(), pSubject, pMessage,
                              pRecipientAlias ? pRecipientAlias : recipient.CZar());
            if (result != MAIL_SENT)
                return result;
        }
        pStart = *pEnd != '\0' ? pEnd + 1 : pEnd;
    }
    return result;
}
} // namespace Vimble
