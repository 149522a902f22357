#pragma once

#include "io/section_reader.h"
#include "io/section_writer.h"
#include "io/workspace.h"

#include <string>
#include <variant>
#include <vector>

// Whether a saved field is an edit (what the write button writes depends on it: undo and redo
// put it back, a change of it is work to keep) or view state (kept as it is by undo and redo).
enum class FieldKind { Edit, View };

// Whether a field's line is written always, or only while its value differs from the one the
// scene starts with (so that the files of a scene at its start stay as they were; such a
// field is optional).
enum class FieldPresence { Always, AwayFromStart };

// One saved field of a scene's State: the keyword of its line in the scene's section, the
// member it is kept in, its range (a slider setting's or a number's; a flag is 0 or 1), its kind, and
// whether files of earlier versions may lack it (then it keeps the value it starts with).
template <typename State>
struct SavedField {
  using Member = std::variant<bool State::*, int State::*, SliderSetting State::*>;
  const char* name;
  Member member;
  FieldKind kind;
  SettingRange range{0, 1, 1};
  bool optional = false;
  FieldPresence presence = FieldPresence::Always;
};

// A scene's saved fields in the order its section writes them.
template <typename State>
using SavedFields = std::vector<SavedField<State>>;

// A flag field: "name 0|1".
template <typename State>
SavedField<State> flagField(const char* name, bool State::*member, FieldKind kind, bool optional = false,
                            FieldPresence presence = FieldPresence::Always) {
  return {name, member, kind, SettingRange{0, 1, 1}, optional || presence == FieldPresence::AwayFromStart, presence};
}

// A whole number: "name n", n within `range`.
template <typename State>
SavedField<State> integerField(const char* name, int State::*member, const SettingRange& range, FieldKind kind,
                               bool optional = false, FieldPresence presence = FieldPresence::Always) {
  return {name, member, kind, range, optional || presence == FieldPresence::AwayFromStart, presence};
}

// A slider setting: "name value fraction", the value within `range`.
template <typename State>
SavedField<State> settingField(const char* name, SliderSetting State::*member, const SettingRange& range) {
  return {name, member, FieldKind::Edit, range, false};
}

// Writes each field's line (an AwayFromStart field's only while it is away from the start).
template <typename State>
void writeFields(SectionWriter& out, const SavedFields<State>& fields, const State& state) {
  static const State start{};
  for (const SavedField<State>& field : fields) {
    const bool always = field.presence == FieldPresence::Always;
    if (const auto* flag = std::get_if<bool State::*>(&field.member)) {
      if (always || state.**flag != start.**flag) out.flag(field.name, state.**flag);
    } else if (const auto* number = std::get_if<int State::*>(&field.member)) {
      if (always || state.**number != start.**number) out.integer(field.name, state.**number);
    } else {
      out.setting(field.name, state.*std::get<SliderSetting State::*>(field.member));
    }
  }
}

// Reads each field's line into `state`, each checked against its range; an error names the
// item "<section> <name>" (e.g. "revolution samples"). False at the first bad item.
template <typename State>
bool readFields(SectionReader& in, const SavedFields<State>& fields, State& state, const std::string& section) {
  for (const SavedField<State>& field : fields) {
    const std::string item = section + " " + field.name;
    if (const auto* flag = std::get_if<bool State::*>(&field.member)) {
      if (field.optional) {
        in.optionalFlag(field.name, state.**flag, item);
      } else {
        in.namedFlag(field.name, state.**flag, item);
      }
    } else if (const auto* number = std::get_if<int State::*>(&field.member)) {
      if (field.optional) {
        if (in.optionalKeyword(field.name)) in.integer(state.**number, field.range.minValue, field.range.maxValue, item);
      } else {
        in.keyword(field.name, item);
        in.integer(state.**number, field.range.minValue, field.range.maxValue, item);
      }
    } else {
      in.setting(field.name, state.*std::get<SliderSetting State::*>(field.member), field.range, item);
    }
  }
  return !in.failed();
}

// True when `a` and `b` agree in every field of `kind`.
template <typename State>
bool sameFields(const SavedFields<State>& fields, const State& a, const State& b, FieldKind kind) {
  for (const SavedField<State>& field : fields) {
    if (field.kind != kind) continue;
    if (const auto* flag = std::get_if<bool State::*>(&field.member)) {
      if (a.**flag != b.**flag) return false;
    } else if (const auto* number = std::get_if<int State::*>(&field.member)) {
      if (a.**number != b.**number) return false;
    } else {
      const auto setting = std::get<SliderSetting State::*>(field.member);
      if (!sameSetting(a.*setting, b.*setting)) return false;
    }
  }
  return true;
}

// Copies every field of `kind` from `from` into `to`.
template <typename State>
void copyFields(const SavedFields<State>& fields, const State& from, State& to, FieldKind kind) {
  for (const SavedField<State>& field : fields) {
    if (field.kind != kind) continue;
    if (const auto* flag = std::get_if<bool State::*>(&field.member)) {
      to.**flag = from.**flag;
    } else if (const auto* number = std::get_if<int State::*>(&field.member)) {
      to.**number = from.**number;
    } else {
      const auto setting = std::get<SliderSetting State::*>(field.member);
      to.*setting = from.*setting;
    }
  }
}
