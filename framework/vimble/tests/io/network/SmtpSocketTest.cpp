#include "vimble/network/SmtpSocket.h"

#include "support/NetworkScope.h"
#include "support/RecordingAssertHandler.h"
#include "support/ScriptedTcpPeer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace
{
using Vimble::S32;
using Vimble::SmtpSocket;
using VimbleTest::ScriptedTcpPeer;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The server's side of one mail that it accepts.
ScriptedTcpPeer& AcceptMail(ScriptedTcpPeer& peer)
{
    return peer.ReadUntil("\r\n")
        .Send("250 hello\r\n")
        .ReadUntil("\r\n")
        .Send("250 sender ok\r\n")
        .ReadUntil("\r\n")
        .Send("250 recipient ok\r\n")
        .ReadUntil("\r\n")
        .Send("354 go ahead\r\n")
        .ReadUntil("\r\n.\r\n")
        .Send("250 queued\r\n");
}

// The commands and text the sender sends for one mail.
std::string MailTranscript(const std::string& from, const std::string& to, const std::string& alias,
                           const std::string& fromLine, const std::string& subject, const std::string& body)
{
    return "HELO VimbleSmtpSocket\r\nMAIL FROM:" + from + "\r\nRCPT TO:" + to + "\r\nDATA\r\nTo: " + alias +
           "\r\nFrom: " + fromLine + "\r\nSubject: " + subject + "\r\n\r\n" + body + "\r\n\r\n.\r\n";
}

class SmtpSocketTest : public ::testing::Test
{
protected:
    VimbleTest::NetworkScope m_Scope;
    ScriptedTcpPeer m_Peer;
};

TEST_F(SmtpSocketTest, AnAcceptedMailIsTheExactDialogue)
{
    AcceptMail(m_Peer.Send("220 mail.test ready\r\n")).ReadFor(100ms);
    m_Peer.Start();
    SmtpSocket smtp("127.0.0.1", m_Peer.GetPort());
    ASSERT_TRUE(smtp.IsConnected());
    EXPECT_EQ(smtp.GetSocket().GetTimeoutMs(), 200000u);
    smtp.SetReturnAddress("bounce@sender.test", "from@sender.test");
    EXPECT_EQ(smtp.SendMail("rcpt@receiver.test", "Hello", "line one\r\n.\r\n.dots\n.bare\r.cr", "Receiver"),
              SmtpSocket::MAIL_SENT);
    ASSERT_TRUE(m_Peer.Finish());
    // A line that starts with a period gets another one, whatever ends the line before.
    EXPECT_EQ(m_Peer.Received(), MailTranscript("bounce@sender.test", "rcpt@receiver.test", "Receiver",
                                                "from@sender.test", "Hello",
                                                "line one\r\n..\r\n..dots\n..bare\r..cr"));
}

TEST_F(SmtpSocketTest, ARefusedRecipientEndsTheMailBeforeData)
{
    m_Peer.Send("220 ready\r\n")
        .ReadUntil("\r\n")
        .Send("250 hello\r\n")
        .ReadUntil("\r\n")
        .Send("250 ok\r\n")
        .ReadUntil("\r\n")
        .Send("550 no such user\r\n")
        .ReadFor(200ms);
    m_Peer.Start();
    SmtpSocket smtp("127.0.0.1", m_Peer.GetPort());
    smtp.SetReturnAddress("bounce@sender.test");
    EXPECT_EQ(smtp.SendMail("nobody@receiver.test", "Hello", "text", "Nobody"), SmtpSocket::RECIPIENT_REFUSED);
    ASSERT_TRUE(m_Peer.Finish());
    EXPECT_EQ(m_Peer.Received(), "HELO VimbleSmtpSocket\r\nMAIL FROM:bounce@sender.test\r\nRCPT TO:nobody@receiver.test\r\n");
}

TEST_F(SmtpSocketTest, AListStopsAtItsFirstFailure)
{
    AcceptMail(m_Peer.Send("220 ready\r\n"))
        .ReadUntil("\r\n")
        .Send("250 hello again\r\n")
        .ReadUntil("\r\n")
        .Send("451 try later\r\n")
        .ReadFor(200ms);
    m_Peer.Start();
    SmtpSocket smtp("127.0.0.1", m_Peer.GetPort());
    smtp.SetReturnAddress("me@sender.test");
    EXPECT_EQ(smtp.SendMailToList("first@x.test;second@x.test,third@x.test", "News", "body"),
              SmtpSocket::SENDER_REFUSED);
    ASSERT_TRUE(m_Peer.Finish());
    EXPECT_EQ(m_Peer.Received(),
              MailTranscript("me@sender.test", "first@x.test", "first@x.test", "me@sender.test", "News", "body") +
                  "HELO VimbleSmtpSocket\r\nMAIL FROM:me@sender.test\r\n");
}

TEST_F(SmtpSocketTest, AListWithoutRecipientsSendsNothing)
{
    m_Peer.Send("220 ready\r\n").ReadFor(200ms);
    m_Peer.Start();
    SmtpSocket smtp("127.0.0.1", m_Peer.GetPort());
    smtp.SetReturnAddress("me@sender.test");
    EXPECT_EQ(smtp.SendMailToList(",;", "News", "body", "All"), SmtpSocket::MAIL_SENT);
    ASSERT_TRUE(m_Peer.Finish());
    EXPECT_EQ(m_Peer.Received(), "");
}

TEST_F(SmtpSocketTest, AMultiLineReplyIsReadToItsLastLine)
{
    // The greeting and HELO's reply come in pieces; the dialogue stays in step.
    m_Peer.Send("220-mail.test\r\n")
        .ReadFor(50ms)
        .Send("220 ready\r\n")
        .ReadUntil("\r\n")
        .Send("250-mail.test greets you\r\n250 ")
        .ReadFor(50ms)
        .Send(std::string(300, 'x') + "\r\n")
        .ReadUntil("\r\n")
        .Send("250 ok\r\n")
        .ReadUntil("\r\n")
        .Send("250 ok\r\n")
        .ReadUntil("\r\n")
        .Send("354 go\r\n")
        .ReadUntil("\r\n.\r\n")
        .Send("250 queued\r\n");
    m_Peer.Start();
    SmtpSocket smtp("127.0.0.1", m_Peer.GetPort());
    smtp.SetReturnAddress("me@sender.test");
    EXPECT_EQ(smtp.SendMail("you@x.test", "S", "B", "You"), SmtpSocket::MAIL_SENT);
    EXPECT_TRUE(m_Peer.Finish());
}

TEST_F(SmtpSocketTest, AServerThatHangsUpInTheMiddleOfAReplyEndsTheMail)
{
    m_Peer.Send("220 ready\r\n").ReadUntil("\r\n").Send("25").HangUp();
    m_Peer.Start();
    SmtpSocket smtp("127.0.0.1", m_Peer.GetPort());
    smtp.SetReturnAddress("me@sender.test");
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(smtp.SendMail("you@x.test", "S", "B", "You"), SmtpSocket::HELO_REFUSED);
    EXPECT_LT(Clock::now() - start, 5s);
    EXPECT_TRUE(m_Peer.Finish());
}

TEST_F(SmtpSocketTest, AReplyWithoutEndIsGivenUpAfterItsBound)
{
    m_Peer.Send("220 ready\r\n")
        .ReadUntil("\r\n")
        .Send("250 " + std::string(SmtpSocket::MaxReplyBytes, 'x'))
        .ReadFor(2000ms);
    m_Peer.Start();
    SmtpSocket smtp("127.0.0.1", m_Peer.GetPort());
    EXPECT_EQ(smtp.SendCommand(Vimble::VimbleStringA("HELO VimbleSmtpSocket\r\n")), 0);
    smtp.GetSocket().Close();
    EXPECT_TRUE(m_Peer.Finish());
}

TEST_F(SmtpSocketTest, LineBreaksInAddressesAndHeadersAreRefusedBeforeSending)
{
    struct Case
    {
        const char* m_Name;
        const char* m_Return;
        const char* m_From;
        const char* m_Recipient;
        const char* m_Subject;
        const char* m_Alias;
        S32 m_Result;
    };
    const Case cases[] = {
        {"recipient", "me@x.test", nullptr, "you@x.test\r\nRCPT TO:evil@x.test", "S", "You",
         SmtpSocket::RECIPIENT_REFUSED},
        {"sender", "me@x.test\r\nRCPT TO:evil@x.test", nullptr, "you@x.test", "S", "You",
         SmtpSocket::SENDER_REFUSED},
        {"from line", "me@x.test", "Me\nBcc: evil@x.test", "you@x.test", "S", "You", SmtpSocket::DATA_REFUSED},
        {"subject", "me@x.test", nullptr, "you@x.test", "S\r\nBcc: evil@x.test", "You", SmtpSocket::DATA_REFUSED},
        {"alias", "me@x.test", nullptr, "you@x.test", "S", "You\rBcc: evil@x.test", SmtpSocket::DATA_REFUSED},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        ScriptedTcpPeer peer;
        peer.Send("220 ready\r\n").ReadFor(150ms);
        peer.Start();
        SmtpSocket smtp("127.0.0.1", peer.GetPort());
        smtp.SetReturnAddress(c.m_Return, c.m_From);
        EXPECT_EQ(smtp.SendMail(c.m_Recipient, c.m_Subject, "body", c.m_Alias), c.m_Result);
        EXPECT_TRUE(peer.Finish());
        EXPECT_EQ(peer.Received(), "");
    }
}

TEST_F(SmtpSocketTest, WithoutAConnectionNothingIsSent)
{
    SmtpSocket smtp("127.0.0.1", VimbleTest::UnusedLoopbackPort());
    EXPECT_FALSE(smtp.IsConnected());
    smtp.SetReturnAddress("me@x.test");
    EXPECT_EQ(smtp.SendMailToList("you@x.test", "S", "B"), SmtpSocket::HELO_REFUSED);
    VimbleTest::RecordingAssertHandler asserts;
    EXPECT_EQ(smtp.SendMail("you@x.test", "S", "B", "You"), SmtpSocket::HELO_REFUSED);
    EXPECT_EQ(asserts.Conditions(), (std::vector<std::string>{"m_ConnectionStatus"}));
}

TEST_F(SmtpSocketTest, ACommandAnswersTheReplyCodeOrTheFailure)
{
    m_Peer.Send("220 ready\r\n").ReadUntil("\r\n").Send("  421 closing\r\n").HangUp();
    m_Peer.Start();
    SmtpSocket smtp("127.0.0.1", m_Peer.GetPort());
    EXPECT_EQ(smtp.SendCommand(Vimble::VimbleStringA("NOOP\r\n")), 421);
    EXPECT_TRUE(m_Peer.Finish());
    EXPECT_EQ(smtp.SendCommand(Vimble::VimbleStringA()), 0);
    smtp.GetSocket().Close();
    EXPECT_EQ(smtp.SendCommand(Vimble::VimbleStringA("NOOP\r\n")), -1);
}
} // namespace
