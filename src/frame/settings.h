// Short ways to the settings that every component reads and writes. Each call asks the host, so
// read a setting once per table rather than once per row.
#pragma once

#include "host/project.h"
#include "host/regional_rules.h"
#include "host/text.h"
#include "host/vocabulary.h"

namespace zentrix {

CString CurrentEditionText();
Edition CurrentEdition();
// The phase that the host is in, which need not be the project's.
ePrjPhaseType CurrentPhase();
CString GridProvinceText();

CString Info(IProject& project, ePrjInfoEnum key);
CString Info(const IPrjUnit& unit, ePrjInfoEnum key);
CString ProgramInfo(IProject& project, eProgramEnum key);
void SetInfo(IProject& project, ePrjInfoEnum key, TextView value);
void SetInfo(IPrjUnit& unit, ePrjInfoEnum key, TextView value);

CString UnitIdOf(const IPrjUnit& unit);
Style StyleOf(IProject& project);
ePrjPhaseType PhaseOf(IProject& project);
CString ProgramTypeTextOf(IProject& project);
eBaoPrjTypeEnum ProgramTypeOf(IProject& project);
// False for every type while the project names none.
bool HasDataType(IProject& project, ePwDataTypeEnum type);
bool IsFullCostPriced(IProject& project);
// Whether the project's tender was imported from a bid file, in the edition that allows it.
bool IsBidAsTender(IProject& project);
// The key of the project's report relations: its style, after its program type if it has one.
CString RelationKeyOf(IProject& project);

}  // namespace zentrix
