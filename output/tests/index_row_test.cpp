// A text's row of the indices table, in each of its formats, on a
// hand-made set of indices.

#include "output/index_row.h"

#include <gtest/gtest.h>
#include <string>

namespace quorvel::output {
namespace {

// Counts past the point where the shortest double would take an exponent
// (100000 is "1e+05" as a double), a value that needs all 17 digits, one
// that needs an exponent, and indices left undefined.
LexicalIndices handMadeIndices()
{
    LexicalIndices indices;
    indices.N = 100000;
    indices.V = 12345;
    indices.V1 = 0;
    indices.V2 = 7;
    indices.TTR = 0.1 + 0.2;
    indices.YuleK = 1e-7;
    indices.EV_draws = 41.5;
    return indices;
}

TEST(IndexRow, TsvAndCsvTables)
{
    const LexicalIndices indices = handMadeIndices();
    const struct
    {
        TableKind kind;
        std::string file;
        std::string table;
    } cases[] = {
        {TableKind::Tsv, "dir/a\tb \"c\".txt",
         "file\tN\tV\tV1\tV2\tTTR\tRTTR\tCTTR\tHerdan\tSummer\tDugast\tMaas\tYuleK\tYuleI"
         "\tSimpsonD\tHerdanVm\tMSTTR\tMATTR\tMTLD\tHDD\tEV_draws\n"
         "\"dir/a\\tb \"\"c\"\".txt\"\t100000\t12345\t0\t7\t0.30000000000000004"
         "\tNA\tNA\tNA\tNA\tNA\tNA\t1e-07\tNA\tNA\tNA\tNA\tNA\tNA\tNA\t41.5\n"},
        {TableKind::Csv, "say,\nhi.txt",
         "file,N,V,V1,V2,TTR,RTTR,CTTR,Herdan,Summer,Dugast,Maas,YuleK,YuleI"
         ",SimpsonD,HerdanVm,MSTTR,MATTR,MTLD,HDD,EV_draws\n"
         "\"say,\nhi.txt\",100000,12345,0,7,0.30000000000000004"
         ",NA,NA,NA,NA,NA,NA,1e-07,NA,NA,NA,NA,NA,NA,NA,41.5\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(separatorOf(c.kind));
        std::string out = "kept|";
        appendIndexTable(out, c.file, indices, c.kind);
        EXPECT_EQ(out, "kept|" + c.table);
    }
}

TEST(IndexRow, JsonObjectHasNullsAndReplacesBytesThatAreNotUtf8)
{
    std::string out;
    appendIndexObject(out, "caf\xE9.txt", handMadeIndices());
    EXPECT_EQ(out, "{\"file\":\"caf\xEF\xBF\xBD.txt\",\"N\":100000,\"V\":12345,\"V1\":0,\"V2\":7,"
                   "\"TTR\":0.30000000000000004,\"RTTR\":null,\"CTTR\":null,\"Herdan\":null,"
                   "\"Summer\":null,\"Dugast\":null,\"Maas\":null,\"YuleK\":1e-07,"
                   "\"YuleI\":null,\"SimpsonD\":null,\"HerdanVm\":null,\"MSTTR\":null,"
                   "\"MATTR\":null,\"MTLD\":null,\"HDD\":null,\"EV_draws\":41.5}");
}

} // namespace
} // namespace quorvel::output
