/*
 * Holds the main menu and tool-button layout as static tables built on first call; each returned
 * reference stays valid for the program's lifetime. Entries are made with two helpers, so every
 * caption, handler and window caption is decoded from UTF-8 in one place.
 */
#include "app/MenuTree.h"

namespace nemosa {

namespace {

// windowCaption defaults to empty, for entries that open no window.
MenuEntry E(const char* caption, const char* handler, const char* windowCaption = "") {
    return {QString::fromUtf8(caption), QString::fromUtf8(handler), QString::fromUtf8(windowCaption)};
}
// All three texts are empty, which is how a separator is recognised.
MenuEntry Sep() {
    return {};
}

} // namespace

const QList<MenuDef>& MainMenuTree() {
    // Top-level captions keep their padding blanks as shown to the user; the order here is the
    // on-screen order.
    static const QList<MenuDef> tree = {
        {QStringLiteral("  환경설정  "),
         {E("회사등록", "N7Click", "회사등록"), Sep(), E("회사급여설정", "N9Click", "회사급여설정"), Sep(),
          E("법정요율관리", "", "법정요율관리"), Sep(),
          E("회원정보수정", "ID1Click", "회원정보수정"), Sep(), E("Data삭제", "")}},
        {QStringLiteral("  개인등록  "),
         {E("개인등록", "N10Click", "인사등록"), Sep(), E("개인별급여체계", "N11Click", "개인별급여체계"), Sep(),
          E("근로계약서", "N14Click", "개인별급여체계"), Sep(), E("근로자명부", "N20Click", "근로자명부")}},
        {QStringLiteral("  근태관리  "),
         {E("달력관리", "N37Click", "Calendar"), Sep(), E("근태등록", "N39Click", "근태등록"), Sep(),
          E("개인별근태현황", "N41Click", "개인별근태조회")}},
        {QStringLiteral("  급여관리  "),
         {E("급여등록", "N15Click", "급여등록"), Sep(), E("임금대장", "N18Click", "임금대장"), Sep(),
          E("년차휴가대장", "N32Click", "년차휴가대장"), Sep(), E("급여명세서", "N3Click", "개별급여명세서"), Sep(),
          E("급여이체리스트", "N5Click", "급여이체리스트"), Sep(), E("월마감", "MonthEndClick", "월마감")}},
        {QStringLiteral("  퇴직관리  "),
         {E("퇴직자료출력", "N34Click", "퇴직자료출력"), E("퇴직금계산", "N210Click", "퇴직금계산"),
          E("EDI 이직확인서", "")}},
        {QStringLiteral("  도움말  "),
         {E("도움말", "N29Click"), E("홈페이지", ""), Sep(), E("관리자모드", "N1Click", "기타관리")}},
        {QStringLiteral("메모장"), {E("메모장", "N33Click", "메모장")}},
        {QStringLiteral(" 종료  "), {E("종료", "btnCloseClick")}},
    };
    return tree;
}

const QList<ToolButtonDef>& MainToolButtons() {
    // The blank pair runs nothing; the last button's own caption differs from the entry caption it
    // runs.
    static const QList<ToolButtonDef> buttons = {
        {QStringLiteral("회사등록"), QStringLiteral("회사등록")},
        {QStringLiteral("개인등록"), QStringLiteral("개인등록")},
        {QStringLiteral("근태등록"), QStringLiteral("근태등록")},
        {QStringLiteral("급여등록"), QStringLiteral("급여등록")},
        {QStringLiteral("퇴직금계산"), QStringLiteral("퇴직금계산")},
        {QString(), QString()},
        {QStringLiteral("종료"), QStringLiteral("종료")},
        {QStringLiteral("설치도우미"), QStringLiteral("R 설치도우미")},
    };
    return buttons;
}

} // namespace nemosa
