#pragma once

#include <cstdint>
#include <string>
#include <utility>

// The text of generated lines, each followed by CR LF.
struct TGeneratedLines {
    std::string Text;
    std::size_t Count = 0;
    void Add(const std::string &line) {
        Text += line;
        Text += "\r\n";
        ++Count;
    }
};

// A deterministic KREL source of about the given number of lines, mixing what
// mission scripts hold: plain statements, line and block comments, blank
// lines, and if/else, while, for and case constructs, some of them nested.
inline std::string GenerateKRELSource(std::size_t lines) {
    static const char *const kStatements[] = {
        "_unit setDamage 0.5",
        "~2",
        "hint format [\"%1 left\", _count]",
        "_count = _count + 1",
        "@(unitReady _unit)",
        "_pos = getPos player",
        "player sideChat \"Move out\"",
        "_group move (getMarkerPos \"wp1\")",
    };
    uint32_t state = 12345;
    auto next = [&state](uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    };
    auto statement = [&]() { return std::string(kStatements[next(8)]); };

    TGeneratedLines text;
    auto line = [&text](const std::string &s) { text.Add(s); };
    while (text.Count < lines) {
        switch (next(11)) {
        case 0:
            line("// check the convoy again");
            break;
        case 1:
            line("/* the ambush waits here");
            line("   until the convoy is near */ " + statement());
            break;
        case 2:
            line("");
            break;
        case 3:
            line("if (_count > " + std::to_string(next(9)) + ") {");
            line("    " + statement());
            line("    " + statement());
            line("} else {");
            line("    " + statement());
            line("}");
            break;
        case 4:
            line("while (alive _unit) {");
            line("    " + statement());
            line("    if (_unit distance player < 50) {");
            line("        " + statement());
            line("    }");
            line("}");
            break;
        case 5:
            line("for (_i = 0; _i < " + std::to_string(next(9) + 1) + "; _i = _i + 1) {");
            line("    " + statement() + " // step");
            line("}");
            break;
        case 6:
            line("case (side _unit) {");
            line("    west: { " + statement() + " }");
            line("    east, resistance: {");
            line("        " + statement());
            line("    }");
            line("    else { " + statement() + " }");
            line("}");
            break;
        default:
            line(statement());
            break;
        }
    }
    return std::move(text.Text);
}

// A deterministic SQS script of about the given number of lines, written as
// mission scripts write jumps: loops of labels with conditional jumps back,
// jumps inside code braces and after ";", jumps to expressions, comment lines
// and strings that mention goto. Every jump has its label; one jump of each
// block of eleven lines spells it in another letter case.
inline std::string GenerateSQSScript(std::size_t lines) {
    TGeneratedLines text;
    auto line = [&text](const std::string &s) { text.Add(s); };
    for (std::size_t block = 0; text.Count < lines; ++block) {
        const std::string n = std::to_string(block);
        line("#loop" + n);
        line("; wait for the convoy, then goto \"loop" + n + "\" again");
        line("\t_count = _count + 1");
        line("\t? _count < 10 : _unit setDamage 0.5; goto \"loop" + n + "\"");
        line("\t? alive _unit : if (_unit distance player < 50) then {goto \"Near" + n + "\"} else {goto \"far" + n +
             "\"}");
        line("\thint format [\"goto %1\", _count]");
        line("\tgoto _return");
        line("# near" + n);
        line("\tplayer sideChat \"Move out\"");
        line("#far" + n);
        line("\t~2");
    }
    return std::move(text.Text);
}

// A mission file of at least the given size: one vehicle entry after another.
inline std::string GenerateMissionText(std::size_t bytes) {
    std::string text;
    text.reserve(bytes + 128);
    while (text.size() < bytes)
        text += "class Item12\r\n{\r\n\tposition[]={3512.54,152.3,1840.7};\r\n\tside=\"WEST\";\r\n"
                "\tvehicle=\"SoldierWB\";\r\n\tinit=\"this setDammage 0.5\";\r\n};\r\n";
    return text;
}
