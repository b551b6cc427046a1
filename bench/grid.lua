local cell, next_, live, seed = {}, {}, 0, 11
for y = 0, 31 do
  cell[y], next_[y] = {}, {}
  for x = 0, 31 do
    seed = (seed * 1103 + 12345) % 1000003
    cell[y][x] = seed % 3 == 0 and 1 or 0
  end
end
for _ = 1, 300 do
  for y = 0, 31 do
    for x = 0, 31 do
      local up, down, left, right = (y + 31) % 32, (y + 1) % 32, (x + 31) % 32, (x + 1) % 32
      local n = cell[up][left] + cell[up][x] + cell[up][right]
      n = n + cell[y][left] + cell[y][right]
      n = n + cell[down][left] + cell[down][x] + cell[down][right]
      next_[y][x] = 0
      if n == 3 or (n == 2 and cell[y][x] == 1) then next_[y][x] = 1 end
    end
  end
  for y = 0, 31 do
    for x = 0, 31 do
      cell[y][x] = next_[y][x]
      live = live + next_[y][x] * (y + 1)
    end
  end
end
print(live)
