// The XML namespaces that the root elements of the .ods parts declare.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace yorvane::ods {

// One namespace prefix and its URI.
struct TNamespace {
  // The prefix is written right after "xmlns:". It and the URI are views of string literals, so
  // they never dangle.
  std::string_view Prefix;
  // The URI is copied between double quotes without escaping, so it must contain no double quote,
  // ampersand or less-than sign.
  std::string_view Uri;
};

// Each constant is inline constexpr, so every translation unit that includes this header shares
// one definition.
inline constexpr TNamespace kOffice{"office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0"};
inline constexpr TNamespace kStyle{"style", "urn:oasis:names:tc:opendocument:xmlns:style:1.0"};
inline constexpr TNamespace kText{"text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0"};
inline constexpr TNamespace kTable{"table", "urn:oasis:names:tc:opendocument:xmlns:table:1.0"};
inline constexpr TNamespace kDraw{"draw", "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"};
inline constexpr TNamespace kFo{"fo", "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"};
inline constexpr TNamespace kXlink{"xlink", "http://www.w3.org/1999/xlink"};
inline constexpr TNamespace kDc{"dc", "http://purl.org/dc/elements/1.1/"};
inline constexpr TNamespace kMeta{"meta", "urn:oasis:names:tc:opendocument:xmlns:meta:1.0"};
inline constexpr TNamespace kNumber{"number", "urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"};
inline constexpr TNamespace kPresentation{"presentation", "urn:oasis:names:tc:opendocument:xmlns:presentation:1.0"};
inline constexpr TNamespace kSvg{"svg", "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"};
inline constexpr TNamespace kChart{"chart", "urn:oasis:names:tc:opendocument:xmlns:chart:1.0"};
inline constexpr TNamespace kDr3d{"dr3d", "urn:oasis:names:tc:opendocument:xmlns:dr3d:1.0"};
inline constexpr TNamespace kMath{"math", "http://www.w3.org/1998/Math/MathML"};
inline constexpr TNamespace kForm{"form", "urn:oasis:names:tc:opendocument:xmlns:form:1.0"};
inline constexpr TNamespace kScript{"script", "urn:oasis:names:tc:opendocument:xmlns:script:1.0"};
inline constexpr TNamespace kOoo{"ooo", "http://openoffice.org/2004/office"};
inline constexpr TNamespace kOoow{"ooow", "http://openoffice.org/2004/writer"};
inline constexpr TNamespace kOooc{"oooc", "http://openoffice.org/2004/calc"};
inline constexpr TNamespace kDom{"dom", "http://www.w3.org/2001/xml-events"};
inline constexpr TNamespace kXforms{"xforms", "http://www.w3.org/2002/xforms"};
inline constexpr TNamespace kXsd{"xsd", "http://www.w3.org/2001/XMLSchema"};
inline constexpr TNamespace kXsi{"xsi", "http://www.w3.org/2001/XMLSchema-instance"};
inline constexpr TNamespace kRpt{"rpt", "http://openoffice.org/2005/report"};
inline constexpr TNamespace kOf{"of", "urn:oasis:names:tc:opendocument:xmlns:of:1.2"};
inline constexpr TNamespace kXhtml{"xhtml", "http://www.w3.org/1999/xhtml"};
inline constexpr TNamespace kGrddl{"grddl", "http://www.w3.org/2003/g/data-view#"};
inline constexpr TNamespace kTableooo{"tableooo", "http://openoffice.org/2009/table"};
inline constexpr TNamespace kDrawooo{"drawooo", "http://openoffice.org/2010/draw"};
inline constexpr TNamespace kCalcext{"calcext", "urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0"};
inline constexpr TNamespace kLoext{"loext", "urn:org:documentfoundation:names:experimental:office:xmlns:loext:1.0"};
inline constexpr TNamespace kField{"field", "urn:openoffice:names:experimental:ooo-ms-interop:xmlns:field:1.0"};
inline constexpr TNamespace kFormx{"formx", "urn:openoffice:names:experimental:ooxml-odf-interop:xmlns:form:1.0"};
inline constexpr TNamespace kCss3t{"css3t", "http://www.w3.org/TR/css3-text/"};
inline constexpr TNamespace kRdfa{"rdfa", "http://docs.oasis-open.org/opendocument/meta/rdfa#"};
// kConfig and kVml are not in the list that the content part's root declares.
inline constexpr TNamespace kConfig{"config", "urn:oasis:names:tc:opendocument:xmlns:config:1.0"};
// Its prefix is "v", not the constant's name.
inline constexpr TNamespace kVml{"v", "urn:schemas-microsoft-com:vml"};

// Writes the namespace declarations, each with a leading space, in the order given.
inline void WriteNamespaces(std::string& out, std::initializer_list<TNamespace> namespaces) {
  // Declarations are written in the order passed. The caller must not pass a namespace twice,
  // since XML forbids repeating an attribute on one element.
  for (const TNamespace& ns : namespaces) {
    out += " xmlns:";
    out += ns.Prefix;
    out += "=\"";
    out += ns.Uri;
    out += '"';
  }
}

}  // namespace yorvane::ods
