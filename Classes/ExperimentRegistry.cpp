// One row a level. Factories come from the experiments' own files (see the header).
#include "ExperimentRegistry.h"

#include <array>

namespace {
constexpr std::array<ExperimentInfo, kExperimentCount> kExperiments = {{
    {1, "electric_bottle_car", 705032704, "Quorvex_electric_bottle_car"},
    {2, "Phase2_Electro", 705032704, "Quorvex_Phase2_Electro"},
    {3, "Electricity_from_potato", 500000000, "Quorvex_Electricity_from_potato"},
    {4, "Phase4_Paper", 705032704, "Quorvex_Phase4_Paper"},
    {5, "Phase5_Motor", 500000000, "Quorvex_Phase5_Motor"},
    {6, "water_experiment06", 705032704, ""},
    {7, "Flash_Light", 500000000, "Quorvex_Flash_Light"},
    {8, "Phase8_SolarCoocker", 1410065408, "Quorvex_Phase8_SolarCoocker"},
    {9, "Smoke_rings_09", 500000000, "Quorvex_Smoke_rings_09"},
    {10, "Phase10_Bridge", 500000000, "Quorvex_Phase10_Bridge"},
    {11, "homopolar_motor", 500000000, ""},
    {12, "Candle_experiment_12", 500000000, "Quorvex_Candle_experiment_12"},
}};

// A function-local table, so that registrations made while the program starts find it ready
// whatever order the files are initialised in.
std::array<ExperimentSceneFactory, kExperimentCount>& factories() {
    static std::array<ExperimentSceneFactory, kExperimentCount> table{};
    return table;
}

bool known(int level) {
    return level >= 1 && level <= kExperimentCount;
}
} // namespace

const ExperimentInfo* experimentInfo(int level) {
    return known(level) ? &kExperiments[std::size_t(level - 1)] : nullptr;
}

ExperimentSceneFactory experimentFactory(int level) {
    return known(level) ? factories()[std::size_t(level - 1)] : nullptr;
}

ExperimentSceneFactory setExperimentFactory(int level, ExperimentSceneFactory factory) {
    if (!known(level)) return nullptr;
    ExperimentSceneFactory& slot = factories()[std::size_t(level - 1)];
    const ExperimentSceneFactory previous = slot;
    slot = factory;
    return previous;
}
