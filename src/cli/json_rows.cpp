// JSON Lines of the timeline's rows.
#include "cli/json_rows.h"

#include <cstdio>

#include "family/entry_kinds.h"

namespace yorvane::cli {

std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (const char c : text) {
    switch (c) {
      case '"': json += "\\\""; break;
      case '\\': json += "\\\\"; break;
      case '\n': json += "\\n"; break;
      case '\r': json += "\\r"; break;
      case '\t': json += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          json += escaped;
        } else {
          json += c;  // the texts are UTF-8 already
        }
    }
  }
  return json += '"';
}

void WriteJsonRows(const TTimeline& timeline, std::ostream& out, std::string_view subjectId) {
  const TEntryTexts texts = timeline.Texts();
  std::string line;
  for (const TGridRow& row : timeline.Rows()) {
    if (!row.Entry) continue;
    const auto& [key, e] = *row.Entry;
    line = "{";
    if (!subjectId.empty()) line.append("\"subject\":").append(JsonString(subjectId)).append(",");
    line.append("\"age\":").append(row.Age.empty() ? "null" : row.Age);
    line.append(",\"date\":").append(JsonString(row.Date));
    line.append(",\"sort\":").append(JsonString(key.Text()));
    line.append(",\"description\":").append(JsonString(row.Description));
    line.append(",\"kind\":").append(JsonString(KindTag(e.Kind)));
    line.append(",\"relationship\":").append(JsonString(texts.Relationship(e)));
    line.append(",\"code\":").append(JsonString(texts.RelCode(e)));
    line.append(",\"id\":").append(JsonString(texts.RecordId(e)));
    line.append("}\n");
    out << line;
  }
}

}  // namespace yorvane::cli
