#include "rulekeep/tutorials/Tutorial.h"

#include "rulekeep/inputoutput/RapidXMLUtility.h"
#include "rulekeep/log/GameplayReport.h"

#include <rapidxml.hpp>

bool Tutorial::ParseTutorialList(XmlNode* tutorials, Vector<Tutorial*>& /*out*/)
{
    if (!tutorials)
        return true;
    XmlNode* const reference = tutorials->first_node("Tutorial", 0, true);
    if (!reference)
        return true;
    const char* const name = RapidXMLUtility::GetAttribute(reference, "Ref");
    if (!name)
        GameplayReport::Warning("XML Parsing: A tutorial reference has no Ref");
    else
        GameplayReport::Warning("XML Parsing: Unknown tutorial %s", name);
    return false;
}
