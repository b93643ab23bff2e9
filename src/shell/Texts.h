#pragma once

#include <QString>

// The texts that several commands share.
namespace bp::texts {

inline const QString lineBreak = QStringLiteral("\r\n");

inline const QString applicationTitle = QStringLiteral("BrannowPordune");
inline const QString frameCaption = QStringLiteral("Brannow Pordune");

// The caption a document window bears from its creation, and the two that commands set.
inline const QString designCaption = QStringLiteral("Brannow Pordune - [None]");
inline const QString untitledCaption = QStringLiteral(" Brannow Pordune - [None]");
inline QString fileCaption(const QString &fileName)
{
    return QStringLiteral(" Brannow Pordune -") + fileName;
}

inline const QString pageTemplate = QStringLiteral(
    "<HTML=\"3.00\">\r\n"
    "<HEAD>\r\n"
    "<TITLE></TITLE>\r\n"
    "</HEAD>\r\n"
    "<BODY BGCOLOR= VLINK= ALINK= LINK= TEXT= BACKGROUND= BGPROPERTIES= >\r\n"
    "<BASEFONT SIZE=\"3\">\r\n");

inline const QString shortPageTemplate = QStringLiteral(
    "<HTML=\"3.00\">\r\n"
    "<BODY>\r\n"
    "<HEAD>\r\n"
    "<TITLE></TITLE>\r\n"
    "</HEAD>\r\n"
    "<BASEFONT SIZE=\"3\">\r\n");

inline const QString documentFilter = QStringLiteral(
    "HTML Files(*.html)|*.html|HTM Files(*.htm)|*.htm|Text Files(*.txt)|*.txt|");

} // namespace bp::texts
