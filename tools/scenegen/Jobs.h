// Painting jobs. Each job paints one scene (with the patches cut from it) and hands
// back named frame lists; the driver lays frames out, checks and writes them.
#pragma once

#include "Canvas.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

using Frames = std::vector<Canvas>;
using JobOutput = std::vector<std::pair<std::string, Frames>>;
using Job = std::function<void(JobOutput&)>;

// Names starting with '~' are previews for the contact sheet only.
void AddBackgroundJobs(std::vector<Job>& jobs);
void AddSummaryJobs(std::vector<Job>& jobs);
void AddShopJobs(std::vector<Job>& jobs);
void AddTypewriterJobs(std::vector<Job>& jobs);
void AddPageJobs(std::vector<Job>& jobs);
