#include "rulekeep/inputoutput/XmlDataDocument.h"

#include "support/DataTextScope.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class XmlDataDocumentTest : public ::testing::Test
{
protected:
    static void Register(const char* name, const char* text) { RulekeepTest::DataTextScope::Register(name, text); }

private:
    RulekeepTest::DataTextScope m_Data;
};
} // namespace

TEST_F(XmlDataDocumentTest, ADocumentGivesItsFirstRootOfTheName)
{
    Register("doc.xml", R"(<?xml version="1.0"?><!-- c --><Other/><Rules><Rule Name="a"/></Rules><Rules/>)");
    XmlDataDocument document;
    ASSERT_EQ(document.Open("doc.xml"), XmlDataDocument::Result::Parsed);
    XmlDataDocument::XmlNode* const rules = document.GetRoot("Rules");
    ASSERT_NE(rules, nullptr);
    ASSERT_NE(rules->first_node(), nullptr);
    EXPECT_STREQ(rules->first_node()->first_attribute("Name")->value(), "a");
    EXPECT_EQ(document.GetRoot("rules"), nullptr);
}

TEST_F(XmlDataDocumentTest, AMissingDocumentIsNotFoundWithoutAReport)
{
    XmlDataDocument document;
    EXPECT_EQ(document.Open("absent.xml"), XmlDataDocument::Result::NotFound);
    EXPECT_EQ(document.GetRoot("Rules"), nullptr);
}

TEST_F(XmlDataDocumentTest, AMalformedDocumentIsReportedAndYieldsNoElement)
{
    Register("bad.xml", "<Rules><Rule Name=\"a\"></Rules>");
    VimbleTest::RecordingAssertHandler asserts;
    XmlDataDocument document;
    EXPECT_EQ(document.Open("bad.xml"), XmlDataDocument::Result::Malformed);
    EXPECT_EQ(document.GetRoot("Rules"), nullptr);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Records()[0].message.rfind("GameplayError: XML Parsing: bad.xml is not well-formed XML (", 0),
              0u);
}
