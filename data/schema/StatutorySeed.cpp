// The dated statutory figures a fresh database is seeded with (2019 onwards). Rates are percent of
// pay, the care ratio a factor on the health premium, everything else whole won. Rows whose source
// says "미확인" are marked unverified.
#include "data/schema/StatutorySeed.h"

namespace nemosa::schema {

namespace {

// Builds one seed row. Name, month and value go through QLatin1String, so they must stay plain
// ASCII; only the source is decoded as UTF-8, since it holds Korean text. Rows count as verified
// unless the caller passes false.
StatutorySeedRow Row(const char* name, const char* month, const char* value, const char* source, bool verified = true) {
    return {QLatin1String(name), QLatin1String(month), QLatin1String(value), QString::fromUtf8(source), verified};
}

// Builds the seed list by appending groups in the order written, with no sorting. Each figure name
// and month pair occurs once, which matches the (fig_nm, eff_month) key of hx_statutory.
QList<StatutorySeedRow> Build() {
    QList<StatutorySeedRow> r;
    // National pension, employee share.
    r << Row("pension_rate", "2019-01", "4.5", "국민연금법 (9% 중 근로자 몫)")
      << Row("pension_rate", "2026-01", "4.75", "국민연금법 부칙 법률 제20903호 제4조")
      << Row("pension_rate", "2027-01", "5", "국민연금법 부칙 법률 제20903호 (연차 인상)");
    // Pension base limits, July to June.
    const char* limits[][4] = {
        {"2018-07", "300000", "4680000", "NPS 고시 (fntoday 184917)"},
        {"2019-07", "310000", "4860000", "NPS 고시 (fntoday 184917)"},
        {"2020-07", "320000", "5030000", "미확인: 2차 자료"},
        {"2021-07", "330000", "5240000", "미확인: 2차 자료"},
        {"2022-07", "350000", "5530000", "NPS 웹진 191호"},
        {"2023-07", "370000", "5900000", "NPS 고시 (hani 1082049)"},
        {"2024-07", "390000", "6170000", "NPS 고시 (giai)"},
        {"2025-07", "400000", "6370000", "NPS 고시"},
        {"2026-07", "410000", "6590000", "NPS 고시"},
    };
    // Each limits entry yields two rows with the same month and source, a floor and a ceiling. The
    // nine entries give eighteen rows.
    for (const auto& l : limits) {
        // The verified flag follows the source text: an entry is verified unless its source begins
        // with the unverified marker. Two of the nine entries carry that marker, so four of the
        // eighteen rows come out unverified.
        const bool verified = !QString::fromUtf8(l[3]).startsWith(QStringLiteral("미확인"));
        r << Row("pension_floor", l[0], l[1], l[3], verified) << Row("pension_ceiling", l[0], l[2], l[3], verified);
    }
    // Health insurance, employee share, and long-term care as a factor on the health premium.
    r << Row("health_rate", "2019-01", "3.23", "건강보험법 시행령 (2019)")
      << Row("health_rate", "2020-01", "3.335", "건강보험법 시행령 (2020)")
      << Row("health_rate", "2021-01", "3.43", "건강보험법 시행령 (2021)")
      << Row("health_rate", "2022-01", "3.495", "건강보험법 시행령 (2022)")
      << Row("health_rate", "2023-01", "3.545", "건강보험법 시행령 (2023, 2024·2025 동결)")
      << Row("health_rate", "2026-01", "3.595", "건강보험법 시행령 (2026)");
    // Care values are kept as exact text. Some are plain factors and others are fractions written
    // "a/b", and no division is done here. Only the last care row is marked unverified, through
    // the explicit false.
    r << Row("care_ratio", "2019-01", "0.0851", "장기요양보험료율 8.51%")
      << Row("care_ratio", "2020-01", "0.1025", "장기요양보험료율 10.25%")
      << Row("care_ratio", "2021-01", "0.1152", "장기요양보험료율 11.52%")
      << Row("care_ratio", "2022-01", "0.1227", "장기요양보험료율 12.27%")
      << Row("care_ratio", "2023-01", "0.9082/7.09", "소득 대비 0.9082% ÷ 건강 7.09%")
      << Row("care_ratio", "2024-01", "0.9182/7.09", "소득 대비 0.9182% ÷ 건강 7.09%")
      << Row("care_ratio", "2026-01", "0.9448/7.19", "소득 대비 0.9448% ÷ 건강 7.19%")
      << Row("care_ratio", "2026-11", "0.1314", "미확인: 법률 제21690호 (소수점 다섯째 자리 반올림)", false);
    // The first min/max pair is passed verified = false along with its unverified source. The
    // later pairs keep the default, true.
    r << Row("health_premium_min", "2024-01", "19780", "미확인: 적용 연도", false)
      << Row("health_premium_max", "2024-01", "8481420", "미확인: 적용 연도", false)
      << Row("health_premium_min", "2025-01", "19780", "보험료 상·하한 (2025)")
      << Row("health_premium_max", "2025-01", "9008340", "보험료 상·하한 (2025)")
      << Row("health_premium_min", "2026-01", "20160", "보건복지부고시 제2025-222호")
      << Row("health_premium_max", "2026-01", "9183480", "보건복지부고시 제2025-222호");
    // Employment insurance (unemployment benefit), employee share.
    r << Row("employment_rate", "2019-01", "0.65", "고용보험료율 1.3%")
      << Row("employment_rate", "2019-10", "0.8", "고용보험료율 1.6%")
      << Row("employment_rate", "2022-07", "0.9", "징수법 시행령 제12조①2")
      << Row("employment_rate", "2027-01", "1", "미확인: 정부안(2.0%)", false);
    // Hourly minimum wage by calendar year.
    const char* wages[][2] = {{"2019-01", "8350"}, {"2020-01", "8590"}, {"2021-01", "8720"}, {"2022-01", "9160"}, {"2023-01", "9620"}, {"2024-01", "9860"}, {"2025-01", "10030"}, {"2026-01", "10320"}, {"2027-01", "10700"}};
    // One minimum_wage row per table entry, nine in all.
    for (const auto& w : wages) {
        // Only the entry whose month equals the compared literal gets the unverified source and
        // verified = false. Every other entry gets the common notice source and stays verified.
        const bool thirdParty = QLatin1String(w[0]) == QLatin1String("2024-01");
        r << Row("minimum_wage", w[0], w[1], thirdParty ? "미확인: 2차 자료만" : "최저임금위원회 고시", !thirdParty);
    }
    // Child deduction of the withholding table, by payment month.
    r << Row("child_deduction_1", "2024-03", "12500", "소득세법 시행령 별표 2 (2024.2.29)")
      << Row("child_deduction_2", "2024-03", "29160", "소득세법 시행령 별표 2 (2024.2.29)")
      << Row("child_deduction_more", "2024-03", "25000", "소득세법 시행령 별표 2 (2024.2.29)")
      << Row("child_deduction_1", "2026-03", "20830", "대통령령 제36129호 부칙 제15조")
      << Row("child_deduction_2", "2026-03", "45830", "대통령령 제36129호 부칙 제15조")
      << Row("child_deduction_more", "2026-03", "33330", "대통령령 제36129호 부칙 제15조");
    return r;
}

} // namespace

// Returns the same list on every call.
const QList<StatutorySeedRow>& StatutorySeedRows() {
    // The function-local static runs Build once, on the first call. C++ makes that first
    // initialisation thread-safe, and later calls reuse the stored list.
    static const QList<StatutorySeedRow> rows = Build();
    return rows;
}

} // namespace nemosa::schema
