// dpx-decode --format rows against the shipped ClickHouse schema, without a
// server: every row has exactly the columns of its table, each value of the
// column's type (null only where the column is Nullable), ids unique, and
// the component rows and dialogue rows tell the same dialogues.  The
// two-shard check (tests/clickhouse) loads them into a real cluster.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "support/dpx_decode_run.h"

namespace {

using nlohmann::json;
using dpxtest::quote;
using dpxtest::run;

const std::string kSamples = DPX_SOURCE_DIR "/samples/";

// Column name -> type of a table of schema.sql.
std::map<std::string, std::string> columnsOf(const std::string &table) {
    std::ifstream in(DPX_SOURCE_DIR "/share/dpx-decode/clickhouse/schema.sql");
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    const size_t at = s.find("CREATE TABLE IF NOT EXISTS camel." + table + "\n");
    EXPECT_NE(at, std::string::npos) << table;
    const size_t open = s.find('(', at), close = s.find("\n)", open);
    std::map<std::string, std::string> out;
    std::istringstream body(s.substr(open + 1, close - open - 1));
    static const std::regex column(R"(^\s*(\w+)\s+([\w()']+(?:\(\w+\))?),?)");
    for (std::string line; std::getline(body, line);) {
        std::smatch m;
        if (std::regex_search(line, m, column))
            out[m[1]] = m[2];
    }
    return out;
}

// Whether `v` fits a column of type `type`.
bool fits(const json &v, std::string type) {
    if (type.rfind("Nullable(", 0) == 0) {
        if (v.is_null())
            return true;
        type = type.substr(9, type.size() - 10);
    }
    if (type.rfind("Array(", 0) == 0) {
        if (!v.is_array())
            return false;
        for (const json &e : v)
            if (!fits(e, type.substr(6, type.size() - 7)))
                return false;
        return true;
    }
    if (type == "String")
        return v.is_string();
    if (type.rfind("DateTime", 0) == 0 || type.rfind("UInt", 0) == 0)
        return v.is_number_unsigned();
    if (type.rfind("Int", 0) == 0)
        return v.is_number_integer();
    return false;
}

void checkTable(const std::vector<json> &rows, const std::string &table) {
    const auto columns = columnsOf(table);
    ASSERT_GT(columns.size(), 20u) << table;
    for (const json &row : rows) {
        ASSERT_EQ(row.size(), columns.size()) << row.dump();
        for (const auto &[name, value] : row.items()) {
            const auto c = columns.find(name);
            ASSERT_NE(c, columns.end()) << table << " has no column " << name;
            EXPECT_TRUE(fits(value, c->second)) << table << "." << name << " " << c->second << ": " << value;
        }
    }
}

TEST(DpxDecodeRows, RowsFitTheSchemaAndTellTheSameDialogues) {
    for (const std::string &input : {kSamples + "callflow-m3ua.pcap", kSamples + "gprs.txt", kSamples + "sms.txt"}) {
        SCOPED_TRACE(input);
        const auto components = run("--format rows " + quote(input));
        const auto dialogues = run("--format rows --dialogues " + quote(input));
        const auto reference = run("--format json --dialogues " + quote(input));
        ASSERT_EQ(components.status, 0) << components.err;
        ASSERT_EQ(dialogues.status, 0) << dialogues.err;
        const auto crow = components.objects(), drow = dialogues.objects(), ref = reference.objects();
        ASSERT_FALSE(crow.empty());
        checkTable(crow, "components_local");
        checkTable(drow, "dialogues_local");

        ASSERT_EQ(drow.size(), ref.size());
        // The ids are the bulk-index documents' _ids, one row per document.
        std::set<std::string> ids, documents;
        std::map<std::string, std::set<std::string>> messagesOf; // dialogue key -> message ids
        for (const json &r : crow) {
            const std::string id = r.at("id");
            EXPECT_TRUE(ids.insert(id).second) << "id twice: " << id;
            messagesOf[r.at("dialogue_key")].insert(id.substr(0, id.rfind('-')));
        }
        for (const json &o : run("--format ek " + quote(input)).objects())
            if (o.contains("index") && o.at("index").is_object())
                documents.insert(o.at("index").at("_id").get<std::string>());
        EXPECT_EQ(ids, documents);
        std::map<std::string, uint64_t> want; // dialogue key -> messages
        for (size_t i = 0; i < drow.size(); ++i) {
            want[drow[i].at("dialogue_key")] = drow[i].at("message_count");
            EXPECT_EQ(drow[i].at("dialogue_key"), ref[i].at("dialogue_key"));
            EXPECT_EQ(drow[i].at("message_count"), ref[i].at("messages").size());
            EXPECT_EQ(drow[i].at("imsi"), ref[i].at("imsi").is_null() ? json("") : ref[i].at("imsi"));
            EXPECT_EQ(drow[i].at("outcome"), ref[i].at("outcome"));
            EXPECT_EQ(drow[i].at("errors"), ref[i].at("errors"));
        }
        ASSERT_EQ(want.size(), drow.size()) << "dialogue keys repeat";
        for (const auto &[key, messages] : messagesOf)
            EXPECT_EQ(messages.size(), want[key]) << key;
        EXPECT_EQ(messagesOf.size(), want.size());
        // The same rows from a second run: the ids are deterministic.
        EXPECT_EQ(run("--format rows " + quote(input)).out, components.out);
    }
}

TEST(DpxDecodeRows, OtherViewsAreRefused) {
    for (const char *other : {"--stats", "--stats srt", "--summary", "--pass md"}) {
        const auto r = run(std::string("--format rows ") + other + " " + quote(kSamples + "sms.txt"));
        EXPECT_EQ(r.status, 64) << other;
        EXPECT_NE(r.err.find("--format rows"), std::string::npos) << r.err;
    }
}

} // namespace
